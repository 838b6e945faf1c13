/*
 * Collects profile lines in memory, hands them to the output stream in blocks, and keeps the first
 * fault for Close to report.
 */
#include "engine/app/profile_file.h"

namespace eng {

bool ProfileFile::Open(const std::string& path, std::string& error) {
  path_ = path;
  buffer_.reserve(kBuffer);
  return out_.Open(path, error);
}

void ProfileFile::Write(std::string_view line) {
  if (!error_.empty()) return;
  // With a capacity of 65,536 and 65,500 bytes held, a 100-byte line flushes first, so the append
  // need not grow the buffer.
  if (buffer_.size() + line.size() > buffer_.capacity()) Flush();
  buffer_.append(line);
}

void ProfileFile::Flush() {
  if (buffer_.empty() || !error_.empty()) return;
  std::string why;
  if (!out_.Write(buffer_.data(), buffer_.size(), why)) error_ = why;
  buffer_.clear();
}

bool ProfileFile::Close(std::string& error) {
  Flush();
  std::string why;
  if (error_.empty() && !out_.Close(why)) error_ = why;
  if (error_.empty()) return true;
  error = "cannot write the frame profile " + path_ + ": " + error_;
  return false;
}

}  // namespace eng
