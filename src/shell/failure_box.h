// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// The box that shows a failure's message: an ordinary critical message box,
// except that a text too large for it to show on the screen goes into a
// read-only scrolling area, so the box and its OK button always fit.
#pragma once

#include <QMessageBox>
#include <QPoint>
#include <QRect>

#include <optional>

class QFont;
class QPlainTextEdit;

namespace velmora::shell {

// Whether `text`, set in `font`, fits the plain box on a screen whose
// available geometry is `area`: wrapped at word boundaries to a reading line
// (60 average characters, at most half the screen's width), no unbreakable
// run may be wider than the line and the whole no taller than half the
// screen.
bool FitsPlainFailureBox(const QString& text, const QFont& font, const QRect& area);

class FailureBox : public QMessageBox {
public:
    // A critical box titled `title` with the plain `text` and one OK button.
    FailureBox(const QString& title, const QString& text);

    // Prepares the box for a screen whose available geometry is `area`: a
    // text that does not fit there moves into a scrolling area of half the
    // screen's size, and the box keeps the size that area gives it.
    void FitToScreen(const QRect& area);

    // Centres the box on `area` when it shows, once its size is final.
    void CentreOn(const QRect& area) { centre_ = area.center(); }

    // The scrolling area holding the text, or null for the plain box.
    QPlainTextEdit* TextArea() const { return textArea_; }

protected:
    bool event(QEvent* event) override;

private:
    QPlainTextEdit* textArea_ = nullptr;
    std::optional<QPoint> centre_;
};

} // namespace velmora::shell
