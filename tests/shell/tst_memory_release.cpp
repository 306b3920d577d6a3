// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// Memory freed after a long text goes back to the system once the program
// is idle; after a short one it stays, as nothing worth a pass was freed.
#include "shell/memory_release.h"

#include <QFile>
#include <QTest>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// The process's resident anonymous memory, in KiB.
qint64 ResidentAnonymousKiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("RssAnon:"))
            return line.mid(8).trimmed().split(' ').front().toLongLong();
    }
    return -1;
}

// Fills the heap with blocks too small to be mapped on their own, as a long
// text's layout does, and frees all but the last, which keeps the freed
// ones from sinking into the heap's end where glibc trims by itself.
class FreedHeapBlocks {
public:
    static constexpr std::size_t kBlock = 32 * 1024;
    static constexpr int kCount = 512; // 16 MiB

    FreedHeapBlocks() {
        std::vector<void*> blocks;
        for (int i = 0; i < kCount; ++i) {
            void* block = std::malloc(kBlock);
            std::memset(block, 0x5a, kBlock); // resident, not just reserved
            blocks.push_back(block);
        }
        last_ = blocks.back();
        blocks.pop_back();
        for (void* block : blocks)
            std::free(block);
    }
    ~FreedHeapBlocks() { std::free(last_); }
    FreedHeapBlocks(const FreedHeapBlocks&) = delete;
    FreedHeapBlocks& operator=(const FreedHeapBlocks&) = delete;

private:
    void* last_ = nullptr;
};

constexpr qint64 kFreedKiB = FreedHeapBlocks::kBlock * (FreedHeapBlocks::kCount - 1) / 1024;

} // namespace

class TestMemoryRelease : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
#if defined(__SANITIZE_ADDRESS__)
        QSKIP("The sanitizer keeps a heap of its own");
#endif
        velmora::shell::MapLargeBlocksSeparately();
    }

    void longTextGivesFreedMemoryBack() {
        FreedHeapBlocks freed;
        const qint64 before = ResidentAnonymousKiB();
        velmora::shell::ReleaseFreedMemoryAfter(5000);
        QCOMPARE(ResidentAnonymousKiB() > before - kFreedKiB / 2, true); // not before idle
        QTRY_VERIFY2(ResidentAnonymousKiB() < before - kFreedKiB / 2,
                     qPrintable(QString::number(ResidentAnonymousKiB())));
    }

    void shortTextKeepsIt() {
        FreedHeapBlocks freed;
        const qint64 before = ResidentAnonymousKiB();
        velmora::shell::ReleaseFreedMemoryAfter(20);
        QTest::qWait(50);
        QVERIFY2(ResidentAnonymousKiB() > before - kFreedKiB / 2,
                 qPrintable(QString::number(ResidentAnonymousKiB())));
    }
};

QTEST_GUILESS_MAIN(TestMemoryRelease)
#include "tst_memory_release.moc"
