// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// Giving memory back to the system after long texts.
#include "shell/memory_release.h"

#include <QCoreApplication>
#include <QTimer>

#include <malloc.h>

namespace velmora::shell {

namespace {

// glibc maps blocks from 128 KiB on but raises that bound each time it frees
// one; setting it keeps it fixed, low enough for the layout of a text of a
// couple of thousand characters.
constexpr int kSeparatelyMappedBytes = 64 * 1024;

bool releasePending = false;

} // namespace

void MapLargeBlocksSeparately() {
    mallopt(M_MMAP_THRESHOLD, kSeparatelyMappedBytes);
}

void ReleaseFreedMemoryAfter(qsizetype characters) {
    if (characters <= kLongText || releasePending || QCoreApplication::instance() == nullptr) {
        return;
    }
    releasePending = true;
    QTimer::singleShot(0, QCoreApplication::instance(), [] {
        releasePending = false;
        malloc_trim(0);
    });
}

} // namespace velmora::shell
