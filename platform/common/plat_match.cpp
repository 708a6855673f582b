// The parts of plat_system that need no system at all.
#include "plat_system.h"

bool PlatWildcardMatch(const std::string& mask, const std::string& name) {
  auto up = [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; };
  size_t m = 0, n = 0, star = std::string::npos, mark = 0;
  while (n < name.size()) {
    if (m < mask.size() && (mask[m] == '?' || up(mask[m]) == up(name[n]))) {
      ++m;
      ++n;
    } else if (m < mask.size() && mask[m] == '*') {
      star = m++;
      mark = n;
    } else if (star != std::string::npos) {
      // After a mismatch the last star takes one character more and matching resumes behind it.
      // For "*.jpg" and "a.b.jpg" the first dot fits but "b" fails, so the star grows to "a.b".
      m = star + 1;
      n = ++mark;
    } else {
      return false;
    }
  }
  while (m < mask.size() && mask[m] == '*') ++m;
  return m == mask.size();
}
