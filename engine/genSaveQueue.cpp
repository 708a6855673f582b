#include "genSaveQueue.h"

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "genUtils.h"
#include "plat_system.h"

namespace fs = std::filesystem;

namespace {
#ifdef VORTIQ_NO_THREADS
// A build without threads (the browser's) writes at once; its files are in memory, and the
// site's storage is written in the background by the browser.
constexpr bool kWriterThread = false;
#else
constexpr bool kWriterThread = true;
#endif

struct TJob {
  std::string path;
  std::optional<std::string> data;  // none: remove the file
};

// One writer for the whole run, started by the first save and joined when the program ends.
class TSaveWriter {
 public:
  ~TSaveWriter() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
  }

  void Queue(TJob job) {
    if (!kWriterThread) {
      if (!Write(job)) failed_.push_back(job.path);
      return;
    }
    {
      std::lock_guard<std::mutex> lock(mutex_);
      // A waiting save of the same path is replaced in place, so the order of the path's
      // saves and removals is kept.
      bool replaced = false;
      if (!jobs_.empty() && jobs_.back().path == job.path && jobs_.back().data && job.data) {
        jobs_.back() = std::move(job);
        replaced = true;
      }
      if (!replaced) jobs_.push_back(std::move(job));
      if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    }
    wake_.notify_all();
  }

  void Flush() {
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [this] { return jobs_.empty() && !busy_; });
  }

  std::vector<std::string> TakeFailed() {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::exchange(failed_, {});
  }

 private:
  void Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      if (jobs_.empty()) return;  // stopping, nothing left to write
      TJob job = std::move(jobs_.front());
      jobs_.pop_front();
      busy_ = true;
      lock.unlock();
      const bool ok = Write(job);
      lock.lock();
      busy_ = false;
      if (!ok) failed_.push_back(job.path);
      done_.notify_all();
    }
  }

  static bool Write(const TJob& job) {
    return job.data ? WriteFileAtomic(job.path, *job.data) : RemoveFileNow(job.path);
  }

  std::mutex mutex_;
  std::condition_variable wake_, done_;
  std::deque<TJob> jobs_;
  std::vector<std::string> failed_;
  bool busy_ = false;
  bool stopping_ = false;
  std::thread thread_;
};

TSaveWriter& Writer() {
  static TSaveWriter writer;
  return writer;
}

// A file nobody may write is the player's wish, whatever the folder allows.
bool MayWrite(const fs::path& file) {
  std::error_code ec;
  const fs::perms p = fs::status(file, ec).permissions();
  if (ec) return false;
  return (p & (fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write)) !=
         fs::perms::none;
}
}  // namespace

void QueueFileSave(const std::string& path, std::string data) {
  Writer().Queue({path, std::move(data)});
}

void QueueFileRemoval(const std::string& path) { Writer().Queue({path, std::nullopt}); }

void FlushFileSaves() { Writer().Flush(); }

std::vector<std::string> TakeFailedFileSaves() { return Writer().TakeFailed(); }

bool RemoveFileNow(const std::string& path) {
  std::error_code ec;
  fs::path target = FilePath(path);
  if (fs::is_symlink(fs::symlink_status(target, ec))) {
    target = fs::weakly_canonical(target, ec);
    if (ec) return false;
  }
  if (!fs::exists(fs::symlink_status(target, ec))) return true;
  if (!MayWrite(target)) return false;
  const bool removed = fs::remove(target, ec) && !ec;
  if (removed) PlatFilesChanged();
  return removed;
}
