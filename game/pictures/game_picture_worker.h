// game_picture_worker: pictures made ready for the field away from the frame loop. A picture
// is decoded at the size its texture needs (a large JPEG scaled while decoding), cropped to
// the field's shape from its centre and scaled to its power-of-two texture size, so the main
// thread only uploads it. The worker thread prepares the next round's picture while the
// current round is played.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "genImages.h"
#include "genUtils.h"

// The picture behind the field covers 70 x 90 world units, 448 x 432 pixels at 640 x 480.
constexpr double kFieldPictureShape = 448.0 / 432.0;
// The largest texture side of a picture: the game's own pictures are painted at 1024 x 988.
constexpr uint32_t kPictureTextureSide = 1024;

// Decodes the file at `path` (the decoder chosen by its ending, PNG and WebP included) and
// makes it the texture's pixels: a picture of another shape is cut to the field's shape from
// its centre (it fills the field rather than being squeezed), then box-filtered to the power
// of two of each side, at most kPictureTextureSide. A picture of the field's shape gets the
// very pixels CreateTexture would make of it. Any thread.
TImageResult PreparePicture(const std::string& path, TImage& out);

struct TPictureFailure {
  std::string Path;
  TImageKind Kind;
  TImageResult Result;
};
struct TPreparedPicture {
  int32_t Index = -1;  // the picture made ready; -1: none of those tried
  TImage Image;
  std::vector<TPictureFailure> Failures;  // the pictures tried before it, in order
};
// The first of `tries` pictures from paths[first] on (wrapping) that prepares.
TPreparedPicture PrepareFirstUsable(const TDynStrings& paths, int32_t first, int32_t tries);

// One worker thread, started with the first request and joined by the destructor (in a build
// without threads, the browser's, Take prepares the picture itself). A request
// made while another is being prepared replaces it: the older result is dropped.
class TPictureWorker {
 public:
  TPictureWorker() = default;
  ~TPictureWorker();
  TPictureWorker(const TPictureWorker&) = delete;
  TPictureWorker& operator=(const TPictureWorker&) = delete;

  void Request(const TDynStrings& paths, int32_t first, int32_t tries);
  // Whether the last request asked for exactly this (and was not taken yet).
  bool HasRequest(const TDynStrings& paths, int32_t first) const;
  // The last request's result is ready to take without waiting.
  bool Ready() const;
  // The result of the last request, waiting for it when it is not ready yet.
  TPreparedPicture Take();
  void Cancel();  // forgets the last request (a running one still finishes, unseen)

 private:
  void Run();

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::thread thread_;
  bool stopping_ = false;
  // The last request, and whether the thread has picked it up and finished it.
  bool requested_ = false, started_ = false, finished_ = false;
  uint64_t generation_ = 0;
  TDynStrings paths_;
  int32_t first_ = 0, tries_ = 0;
  TPreparedPicture result_;
};
