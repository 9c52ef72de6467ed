/*
 * Builds the about dialog from a table. Each LabelRow names the Форма2 member it fills, its place
 * in twips, its text, colour, font and alignment, and whether it is a mail address. The
 * constructor walks the table, creating a ClickLabel wired to OpenMailLink for address rows and a
 * plain QLabel otherwise, then Arrange styles each one. paintEvent draws the background picture
 * under the labels. AboutWindow keeps a guarded pointer to the open window, so Show either reuses
 * it or makes a new one.
 */
#include "ui/about/about_window.h"

#include "ui/about/click_label.h"
#include "ui/toolkit/fonts.h"
#include "ui/toolkit/picture.h"
#include "ui/toolkit/twips.h"
#include "ui/toolkit/window.h"

#include <QAction>
#include <QLabel>
#include <QPainter>
#include <array>

namespace ui::about {
namespace {

const QString Background = QStringLiteral(":/about_background.svg");
const QString Icon = QStringLiteral(":/icon.svg");
constexpr QSize ClientSize(492, 232); // 7380 × 3480 twips

const QString AddressToolTip = QStringLiteral("Чтобы написать письмо кликните на адрес");

struct FontSpec {
    qreal points;
    bool bold;
    bool underline;
};

constexpr FontSpec TitleFont{13.5, true, true};
constexpr FontSpec BoldFont{9.75, true, false};
constexpr FontSpec AddressFont{9.75, true, true};
constexpr FontSpec DefaultFont{8.25, false, false}; // the window's own, no font given

struct LabelRow {
    // Pointer to the Форма2 field that holds this row's label, so one loop can fill all seven
    // fields.
    QLabel* Форма2::*member;
    const char* name;
    toolkit::TwipsRect twips;
    const char* text;
    QColor colour; // invalid: the desktop's button-text colour
    FontSpec font;
    Qt::Alignment alignment;
    bool mailAddress = false; // a click opens a mail message to the text
};

// clang-format off
const std::array<LabelRow, 7> Labels = {{
    {&Форма2::Метка1, "Метка1", {3840, 360, 3255, 735}, "Рассчет массы  и площади Al труб",
     QColor(128, 0, 0), TitleFont, Qt::AlignHCenter},
    {&Форма2::Метка3, "Метка3", {3840, 1320, 2895, 255}, "© Vemlo, 2010",
     QColor(0, 0, 128), BoldFont, Qt::AlignHCenter},
    {&Форма2::Метка2, "Метка2", {3840, 1920, 2895, 255}, "Версия 1.0 от 07.03.10 г.",
     QColor(0, 128, 0), BoldFont, Qt::AlignHCenter},
    {&Форма2::Метка7, "Метка7", {3720, 2280, 855, 255}, "E-mail:",
     QColor(128, 0, 128), BoldFont, Qt::AlignLeft},
    {&Форма2::Метка5, "Метка5", {4440, 2280, 2775, 375}, "support@example.org",
     QColor(64, 64, 64), AddressFont, Qt::AlignLeft, true},
    {&Форма2::Метка4, "Метка4", {3720, 2640, 3615, 375}, "vemlo@example.org",
     QColor(0, 128, 0), AddressFont, Qt::AlignLeft, true},
    {&Форма2::Метка6, "Метка6", {0, 3120, 7335, 255},
     "Плотности алюминиевых сплавов взяты из ГОСТ 4784-97",
     QColor(), DefaultFont, Qt::AlignHCenter},
}};
// clang-format on

// Transparent, word-wrapped, top-aligned like every label of the window.
void Arrange(QLabel& label, const LabelRow& row) {
    label.setObjectName(QString::fromUtf8(row.name));
    label.setGeometry(toolkit::PixelRect(row.twips));
    label.setText(QString::fromUtf8(row.text));
    label.setFont(toolkit::SansSerifFont(row.font.points, row.font.bold, row.font.underline));
    label.setAlignment(row.alignment | Qt::AlignTop);
    label.setWordWrap(true);
    // Plain text keeps characters such as < in a label from being read as markup.
    label.setTextFormat(Qt::PlainText);
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText,
                     row.colour.isValid() ? row.colour : palette.color(QPalette::ButtonText));
    label.setPalette(palette);
}

} // namespace

Форма2::Форма2(LinkOpener opener)
    : toolkit::Window(toolkit::WindowRole::Dialog), opener_(std::move(opener)) {
    setObjectName(QStringLiteral("Форма2"));
    // The window deletes itself when closed; AboutWindow's QPointer then turns null, so the next
    // Show builds a new window.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("О программе"));
    setWindowIcon(toolkit::PictureIcon(Icon));
    toolkit::MakeFixedWindow(*this, ClientSize, toolkit::TitleButtons::CloseOnly);

    for (const LabelRow& row : Labels) {
        if (row.mailAddress) {
            // Parented to the window, so it is destroyed with it; its accessible name is the
            // address text itself.
            auto* address = new ClickLabel(this);
            address->setToolTip(AddressToolTip);
            address->setAccessibleName(QString::fromUtf8(row.text));
            // The lambda holds the label by raw pointer, which stays valid because the label is a
            // child of this window; passing this as context drops the connection when the window
            // goes.
            connect(address, &ClickLabel::clicked, this,
                    [this, address] { OpenMailLink(*address); });
            // Stored through the row's member pointer first, because Arrange below reads the label
            // back through the same pointer.
            this->*row.member = address;
        } else {
            this->*row.member = new QLabel(this);
        }
        Arrange(*(this->*row.member), row);
    }

    // Escape closes the window through a window-wide action, since no button on the window handles
    // that key.
    auto* close = new QAction(this);
    close->setShortcut(Qt::Key_Escape);
    connect(close, &QAction::triggered, this, &QWidget::close);
    addAction(close);
}

void Форма2::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    toolkit::DrawPicture(painter, QPoint(0, 0), Background);
}

void Форма2::OpenMailLink(const QLabel& address) {
    // Whatever the desktop makes of the link, the window stays as it is.
    try {
        opener_(MailLinkUrl(MailLinkText(address.text())));
    } catch (...) {
    }
}

void AboutWindow::Show() {
    // window_ is null before the first call and again after the window has closed and deleted
    // itself.
    if (!window_)
        window_ = new Форма2(opener_);
    // show alone may leave an open window behind others; raise and activateWindow bring it to the
    // front with the focus.
    window_->show();
    window_->raise();
    window_->activateWindow();
}

} // namespace ui::about
