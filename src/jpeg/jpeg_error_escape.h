// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// libjpeg's errors turned into a jump back to the code that called it.
//
// libjpeg reports a fatal error by calling error_exit, which by default ends
// the process, and it is C: no C++ exception may unwind through its frames.
// The documented way out is an error manager whose error_exit longjmps back
// to the caller's setjmp. So every function that calls libjpeg here does so
// behind
//
//     if (setjmp(errors.escape) != 0)
//         return false;
//
// and owns no C++ object with a destructor, so the jump skips none; the
// failure is raised only once back in ordinary C++ code. (The setjmp cannot
// be wrapped in a function of its own: the frame it saves must still exist
// when libjpeg jumps.)
#pragma once

#include <csetjmp>
#include <cstdio> // jpeglib.h needs FILE and size_t declared first

#include <jpeglib.h>

namespace velmora::jpeg {

// What libjpeg's error manager needs to jump back, and the message of the
// error that made it jump.
struct JpegErrors {
    jpeg_error_mgr manager; // first, so libjpeg's cinfo->err points at the whole
    std::jmp_buf escape;
    char message[JMSG_LENGTH_MAX];
};

// Whether a warning (a corrupt or misplaced marker, a truncated stream, which
// the decoder would paint over in grey) jumps back like an error.
enum class Warnings { Ignored, Escape };

// Makes `errors` the error manager of libjpeg's `info` (a compress or
// decompress struct), before it is created: errors, and warnings if asked,
// jump to `errors.escape` with their text in `errors.message`.
jpeg_error_mgr* UseErrorEscape(JpegErrors& errors, Warnings warnings);

} // namespace velmora::jpeg
