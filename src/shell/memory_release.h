// Giving memory back to the system after long texts.
//
// A field may hold a text of any length, and a failure box quotes it whole.
// Laying out such a text takes buffers of hundreds of kilobytes, which stay
// with the process once freed unless they are handed back, so a long session
// would keep the most it ever held.
#pragma once

#include <QtGlobal>

namespace velmora::shell {

// Has large blocks mapped on their own, so that freeing one gives it back
// to the system at once. Called once at start-up, before any window exists.
void MapLargeBlocksSeparately();

// Says that a text of `characters` characters has just been dropped. For a
// long one, the heap's free pages are given back to the system once the
// program is idle; requests made before then are served together.
void ReleaseFreedMemoryAfter(qsizetype characters);

} // namespace velmora::shell
