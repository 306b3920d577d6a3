// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// Giving memory back to the system after long texts.
//
// A field may hold a text of any length, and a failure box quotes it whole.
// Laying out such a text takes buffers of hundreds of kilobytes, which stay
// with the process once freed unless they are handed back, so a long session
// would keep the most it ever held.
#pragma once

#include <QtGlobal>

namespace velmora::shell {

// The length from which a text is long: far longer than any number a user
// types. A field edits a longer text without undo steps, and gives back the
// memory it took once it is gone; the failure box, once it has shown one.
// Shorter texts free too little to be worth a pass over the heap.
inline constexpr qsizetype kLongText = 1000;

// Has large blocks mapped on their own, so that freeing one gives it back
// to the system at once. Called once at start-up, before any window exists.
void MapLargeBlocksSeparately();

// Says that a text of `characters` characters has just been dropped. For a
// long one (longer than kLongText), the heap's free pages are given back to the system once the
// program is idle; requests made before then are served together.
void ReleaseFreedMemoryAfter(qsizetype characters);

} // namespace velmora::shell
