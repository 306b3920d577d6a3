// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// The failure box and the rule that decides when its text needs a scrolling
// area.
#include "shell/failure_box.h"

#include "shell/appearance/appearance.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QPlainTextEdit>

#include <algorithm>

namespace velmora::shell {

namespace {

// The longest run without white space that the scrolling area still wraps
// at word boundaries without a noticeable pause.
constexpr qsizetype kLongestRunBrokenAtWords = 10000;

qsizetype LongestUnbrokenRun(const QString& text) {
    qsizetype longest = 0;
    qsizetype run = 0;
    for (const QChar character : text) {
        run = character.isSpace() ? 0 : run + 1;
        longest = std::max(longest, run);
    }
    return longest;
}

} // namespace

bool FitsPlainFailureBox(const QString& text, const QFont& font, const QRect& area) {
    const QFontMetrics metrics(font);
    // QMessageBox wraps a long text no narrower than this, so measuring here
    // bounds from above the height the plain box needs.
    const int line = std::min(area.width() / 2, 60 * metrics.averageCharWidth());
    const QRect needed =
        metrics.boundingRect(QRect(0, 0, line, 0), Qt::TextWordWrap | Qt::TextExpandTabs, text);
    return needed.width() <= line && needed.height() <= area.height() / 2;
}

FailureBox::FailureBox(const QString& title, const QString& text)
    : QMessageBox(QMessageBox::Critical, title, text, QMessageBox::NoButton) {
    setTextFormat(Qt::PlainText); // a field may hold "<b>"
    setWindowModality(Qt::ApplicationModal);
    // The box is the program's, not one of its windows: it keeps the look
    // of the desktop's message boxes. Its button comes after, since a
    // dialog's buttons take their icon, or none, from the style they are
    // made in.
    velmora::appearance::DrawInDesktopStyle(*this);
    setStandardButtons(QMessageBox::Ok);
}

void FailureBox::FitToScreen(const QRect& area) {
    const QString message = text();
    QLabel* label = nullptr;
    for (QLabel* candidate : findChildren<QLabel*>()) {
        if (candidate->text() == message) {
            label = candidate;
        }
    }
    if (label == nullptr || FitsPlainFailureBox(message, label->font(), area)) {
        return;
    }

    auto* textArea = new QPlainTextEdit(this);
    velmora::appearance::DrawInDesktopStyle(*textArea);
    textArea->setReadOnly(true);
    // Read-only text is selectable by mouse only unless told otherwise; the
    // keyboard selects and copies it too.
    textArea->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // A field's text may be one unbroken run of any length. Breaking it only
    // where it must takes time that grows with the square of the run's
    // length (half a second for 100,000 characters), so a run that long
    // breaks anywhere.
    textArea->setWordWrapMode(LongestUnbrokenRun(message) > kLongestRunBrokenAtWords
                                  ? QTextOption::WrapAnywhere
                                  : QTextOption::WrapAtWordBoundaryOrAnywhere);
    textArea->setPlainText(message);
    textArea->setMinimumSize(area.size() / 2);
    QLayoutItem* replaced = layout()->replaceWidget(label, textArea);
    if (replaced == nullptr) {
        delete textArea;
        return;
    }
    delete replaced;
    label->hide();
    textArea_ = textArea;

    layout()->activate();
    setFixedSize(layout()->totalMinimumSize());
}

bool FailureBox::event(QEvent* event) {
    const bool handled = QMessageBox::event(event);
    // QMessageBox sizes itself to its label on these events; with the text
    // in the scrolling area the box takes the size its layout needs.
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::LayoutRequest:
    case QEvent::FontChange:
    case QEvent::StyleChange:
        if (textArea_ != nullptr) {
            layout()->activate();
            const QSize needed = layout()->totalMinimumSize();
            if (size() != needed) {
                setFixedSize(needed);
            }
        }
        break;
    default:
        break;
    }
    // QMessageBox gives itself its final size as it shows, not before.
    if (event->type() == QEvent::Show && centre_) {
        move(*centre_ - rect().center());
    }
    return handled;
}

} // namespace velmora::shell
