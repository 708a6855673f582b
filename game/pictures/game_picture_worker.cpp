/*
 * Turns picture files into texture-sized pixels, on a background thread where the build has one.
 * The worker holds a single request: Request stores it and wakes Run, which prepares it with the
 * mutex released and publishes the result for Take. The mutex guards the request, its flags and
 * the result, and a generation number tells a current result from an outdated one.
 */
#include "game_picture_worker.h"

#include <algorithm>

#include "genImageOps.h"

TImageResult PreparePicture(const std::string& path, TImage& out) {
  // A failed decode thus leaves out empty.
  out = {};
  const TImageKind kind = PictureKindOf(path);
  TImage img;
  const TImageResult r = DecodeImageFile(path, kind, img,
                                         {kPictureTextureSide, kPictureTextureSide, kFieldPictureShape});
  if (r != TImageResult::Ok) return r;
  const TWindow win = CentredWindow(img.Width, img.Height, kFieldPictureShape);
  const uint32_t w = std::min(MipmapSide(win.Width), kPictureTextureSide);
  const uint32_t h = std::min(MipmapSide(win.Height), kPictureTextureSide);
  if (img.Width == w && img.Height == h) {  // already the texture
    out = std::move(img);
    return TImageResult::Ok;
  }
  const size_t stride = size_t{img.Width} * img.Channels;
  // First byte of the crop window. With 800 pixels of 3 channels the stride is 2400, so a window
  // at X 10, Y 5 starts at 12030. Scaling keeps the full stride, so each row steps over the
  // margins without a cropped copy.
  const uint8_t* origin = img.Pixels.data() + win.Y * stride + size_t{win.X} * img.Channels;
  out.Pixels = ScaleImage(origin, stride, win.Width, win.Height, img.Channels, w, h);
  out.Width = static_cast<uint16_t>(w);
  out.Height = static_cast<uint16_t>(h);
  out.Channels = img.Channels;
  return TImageResult::Ok;
}

TPreparedPicture PrepareFirstUsable(const TDynStrings& paths, int32_t first, int32_t tries) {
  TPreparedPicture p;
  const int32_t count = static_cast<int32_t>(paths.size());
  for (int32_t i = 0; i < tries && count > 0; ++i) {
    // Wraps round: from 8 in a list of 10, four tries are 8, 9, 0, 1. first must not be negative.
    const int32_t index = (first + i) % count;
    const TImageResult r = PreparePicture(paths[index], p.Image);
    if (r == TImageResult::Ok) {
      p.Index = index;
      return p;
    }
    p.Failures.push_back({paths[index], PictureKindOf(paths[index]), r});
  }
  return p;
}

namespace {
#ifdef VORTIQ_NO_THREADS
// A build without threads (the browser's) prepares a picture when it is taken.
constexpr bool kWorkerThread = false;
#else
constexpr bool kWorkerThread = true;
#endif
}  // namespace

TPictureWorker::~TPictureWorker() {
  {
    // Set under the mutex, so the worker cannot miss it between testing its condition and going to
    // sleep.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void TPictureWorker::Request(const TDynStrings& paths, int32_t first, int32_t tries) {
  {
    std::lock_guard lock(mutex_);
    // Makes the result of a picture still in preparation outdated.
    ++generation_;
    requested_ = true;
    started_ = finished_ = false;
    paths_ = paths;
    first_ = first;
    tries_ = tries;
    result_ = {};
    if (kWorkerThread && !thread_.joinable()) thread_ = std::thread([this] { Run(); });
  }
  changed_.notify_all();
}

bool TPictureWorker::HasRequest(const TDynStrings& paths, int32_t first) const {
  std::lock_guard lock(mutex_);
  return requested_ && first_ == first && paths_ == paths;
}

bool TPictureWorker::Ready() const {
  std::lock_guard lock(mutex_);
  // Without a thread a request counts as ready at once, and Take does the work.
  return requested_ && (finished_ || !kWorkerThread);
}

TPreparedPicture TPictureWorker::Take() {
  std::unique_lock lock(mutex_);
  if (!requested_) return {};
  if (!kWorkerThread && !finished_) {
    result_ = PrepareFirstUsable(paths_, first_, tries_);
    finished_ = true;
  }
  changed_.wait(lock, [&] { return finished_; });
  // Each result is handed out once; another Take without a new request returns an empty one.
  requested_ = false;
  return std::move(result_);
}

void TPictureWorker::Cancel() {
  std::lock_guard lock(mutex_);
  ++generation_;
  requested_ = started_ = finished_ = false;
  result_ = {};
}

void TPictureWorker::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [&] { return stopping_ || (requested_ && !started_); });
    if (stopping_) return;
    started_ = true;
    const uint64_t generation = generation_;
    // Copied because Request may replace the members while the lock is released.
    const TDynStrings paths = paths_;
    const int32_t first = first_, tries = tries_;
    lock.unlock();
    TPreparedPicture prepared = PrepareFirstUsable(paths, first, tries);
    lock.lock();
    // If request 1 is replaced by 2 during the work, 1 differs from 2: the result is dropped and
    // the wait above finds the new request at once.
    if (generation != generation_) continue;  // asked for something else meanwhile
    result_ = std::move(prepared);
    finished_ = true;
    changed_.notify_all();
  }
}
