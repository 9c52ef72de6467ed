#pragma once

// The about window: title, ownership notice, version, the source of the
// densities, and two e-mail addresses that open a new mail message.

#include "ui/about/mail_link.h"
#include "ui/toolkit/window.h"

#include <QPointer>

class QLabel;

namespace ui::about {

// No Q_OBJECT: moc cannot read the Cyrillic class name, and the window needs
// no signals of its own. Tab moves between the two addresses, Enter or Space
// opens the one with the focus, and Escape closes the window.
class Форма2 : public toolkit::Window {
public:
    explicit Форма2(LinkOpener opener);

    QLabel* Метка1; // title
    QLabel* Метка2; // version
    QLabel* Метка3; // ownership notice
    QLabel* Метка4; // first e-mail address
    QLabel* Метка5; // second e-mail address
    QLabel* Метка6; // source of the densities
    QLabel* Метка7; // "E-mail:"

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void OpenMailLink(const QLabel& address);

    LinkOpener opener_;
};

// Shows the one about window: creates it, centred on the screen, when none is
// open, and otherwise shows and raises the open one. The window has no owner
// and destroys itself when closed, so it outlives the window that showed it.
class AboutWindow {
public:
    explicit AboutWindow(LinkOpener opener = OpenWithDesktop) : opener_(std::move(opener)) {}

    void Show();
    Форма2* window() const { return window_; }

private:
    LinkOpener opener_;
    QPointer<Форма2> window_;
};

} // namespace ui::about
