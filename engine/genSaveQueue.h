// genSaveQueue: files saved off the main thread. A save flushes the file to disk, which can
// take longer than a frame on a busy disk; a game that saves while it is played hands the
// bytes to one writer thread instead and goes on at once.
//
// Saves and removals of one path happen in the order they were queued; a save queued while an
// older one of the same path still waits replaces it (only the newest bytes matter). Saves go
// through WriteFileAtomic (genUtils), so the file on disk is always an old one or a new one,
// whole. Removing follows a symbolic link to its file, and a file that may not be written is
// left alone, as a save leaves it.
//
// Called from the main thread; the writer never logs (the log is the main thread's).
#pragma once

#include <string>
#include <vector>

void QueueFileSave(const std::string& path, std::string data);
void QueueFileRemoval(const std::string& path);
// Waits until everything queued so far is on disk (shut-down, tests).
void FlushFileSaves();
// The paths whose save or removal failed since the last call, oldest first.
std::vector<std::string> TakeFailedFileSaves();
// Removes the file now, on the calling thread, by the same rules; true when it is gone.
bool RemoveFileNow(const std::string& path);
