// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// Announcements to assistive technology. Qt 6.8 has an event for them, which
// its AT-SPI bridge sends as the bus's "announcement". Earlier bridges pass
// on no such event (nor an alert), but they do pass on an object's becoming
// shown, and screen readers speak a notification that shows: there the
// announcement is the name of a notification that is never drawn.
#include "shell/announcement.h"

#include <QAccessible>
#include <QStringList>
#include <QWidget>

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
#include <QAccessibleWidget>
#endif

namespace velmora::shell {

QString SpokenResults(std::span<const SpokenResult> results) {
    QStringList spoken;
    for (const SpokenResult& result : results) {
        QString item = result.label + QLatin1Char(' ') + result.text;
        if (!result.unit.isEmpty()) {
            item += QLatin1Char(' ') + result.unit;
        }
        spoken.append(item);
    }
    return spoken.join(QStringLiteral("; "));
}

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)

void Announce(QWidget& source, const QString& message) {
    QAccessibleAnnouncementEvent event(&source, message);
    event.setPoliteness(QAccessible::AnnouncementPoliteness::Polite);
    QAccessible::updateAccessibility(&event);
}

#else

namespace {

// A window's notification: a child widget that is never shown, so it draws
// nothing and takes no focus or input; assistive technology sees it as a
// notification whose name is the announcement.
class AnnouncementNotification : public QWidget {
public:
    explicit AnnouncementNotification(QWidget& window) : QWidget(&window) {
        setObjectName(QStringLiteral("AnnouncementNotification"));
        setAttribute(Qt::WA_DontShowOnScreen);
        hide();
        // Made while only its QWidget part existed, its accessible may be a
        // plain widget's, kept in Qt's cache: dropped, the next query makes
        // the notification's.
        QAccessibleInterface* early = QAccessible::queryAccessibleInterface(this);
        if (early != nullptr && early->role() != QAccessible::Notification) {
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(early));
        }
    }
};

class AccessibleNotification : public QAccessibleWidget {
public:
    explicit AccessibleNotification(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::Notification) {}
};

QAccessibleInterface* NotificationInterface(const QString& /*className*/, QObject* object) {
    if (auto* notification = dynamic_cast<AnnouncementNotification*>(object)) {
        return new AccessibleNotification(notification);
    }
    return nullptr;
}

AnnouncementNotification& NotificationOf(QWidget& window) {
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(NotificationInterface);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    for (QObject* child : window.children()) {
        if (auto* notification = dynamic_cast<AnnouncementNotification*>(child)) {
            return *notification;
        }
    }
    return *new AnnouncementNotification(window);
}

} // namespace

void Announce(QWidget& source, const QString& message) {
    AnnouncementNotification& notification = NotificationOf(*source.window());
    // The new name goes out as a name change too, which screen readers pass
    // over for an object that is not focused; the showing is what they speak.
    notification.setAccessibleName(message);
    QAccessibleEvent shown(&notification, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

#endif

} // namespace velmora::shell
