/*
 * Numbers notice types from 0 in order of first use, as indexes into a board's lists.
 */
#include "engine/core/notice_board.h"

namespace eng {

std::size_t NoticeBoard::NextId() {
  static std::size_t next = 0;
  return next++;
}

}  // namespace eng
