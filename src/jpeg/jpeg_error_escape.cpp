// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// The error manager that jumps back out of libjpeg.
#include "jpeg/jpeg_error_escape.h"

namespace velmora::jpeg {

namespace {

void EscapeOnError(j_common_ptr info) {
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);
    (*info->err->format_message)(info, errors->message);
    std::longjmp(errors->escape, 1);
}

// A warning has a negative level; trace messages (level 0 and above) are
// ignored.
void EscapeOnWarning(j_common_ptr info, int level) {
    if (level < 0) {
        EscapeOnError(info);
    }
}

} // namespace

jpeg_error_mgr* UseErrorEscape(JpegErrors& errors, Warnings warnings) {
    jpeg_error_mgr* manager = jpeg_std_error(&errors.manager);
    manager->error_exit = EscapeOnError;
    if (warnings == Warnings::Escape) {
        manager->emit_message = EscapeOnWarning;
    }
    return manager;
}

} // namespace velmora::jpeg
