#include "ui/about/about_window.h"

#include "ui/about/click_label.h"
#include "ui/toolkit/fonts.h"
#include "ui/toolkit/picture.h"
#include "ui/toolkit/twips.h"
#include "ui/toolkit/window.h"

#include <QLabel>
#include <QPainter>
#include <array>

namespace about {
namespace {

const QString Background = QStringLiteral(":/about_background.svg");
const QString Icon = QStringLiteral(":/icon.svg");
constexpr QSize ClientSize(492, 232); // 7380 × 3480 twips

const QString FirstAddress = QStringLiteral("vemlo@example.org");
const QString SecondAddress = QStringLiteral("support@example.org");
const QString AddressToolTip = QStringLiteral("Чтобы написать письмо кликните на адрес");

struct FontSpec {
    qreal points;
    bool bold;
    bool underline;
};

struct LabelRow {
    QLabel* Форма2::*member;
    const char* name;
    toolkit::TwipsRect twips;
    QString text;
    QColor colour; // invalid: the desktop's button-text colour
    FontSpec font;
    Qt::Alignment alignment;
};

constexpr FontSpec TitleFont{13.5, true, true};
constexpr FontSpec BoldFont{9.75, true, false};
constexpr FontSpec AddressFont{9.75, true, true};
constexpr FontSpec DefaultFont{8.25, false, false}; // the window's own, no font given

const std::array<LabelRow, 5> PlainLabels = {{
    {&Форма2::Метка1,
     "Метка1",
     {3840, 360, 3255, 735},
     QStringLiteral("Рассчет массы  и площади Al труб"),
     QColor(128, 0, 0),
     TitleFont,
     Qt::AlignHCenter},
    {&Форма2::Метка3,
     "Метка3",
     {3840, 1320, 2895, 255},
     QStringLiteral("© Vemlo, 2010"),
     QColor(0, 0, 128),
     BoldFont,
     Qt::AlignHCenter},
    {&Форма2::Метка2,
     "Метка2",
     {3840, 1920, 2895, 255},
     QStringLiteral("Версия 1.0 от 07.03.10 г."),
     QColor(0, 128, 0),
     BoldFont,
     Qt::AlignHCenter},
    {&Форма2::Метка7,
     "Метка7",
     {3720, 2280, 855, 255},
     QStringLiteral("E-mail:"),
     QColor(128, 0, 128),
     BoldFont,
     Qt::AlignLeft},
    {&Форма2::Метка6,
     "Метка6",
     {0, 3120, 7335, 255},
     QStringLiteral("Плотности алюминиевых сплавов взяты из ГОСТ 4784-97"),
     QColor(),
     DefaultFont,
     Qt::AlignHCenter},
}};

struct AddressRow {
    ClickLabel* Форма2::*member;
    const char* name;
    toolkit::TwipsRect twips;
    QString address;
    QColor colour;
};

const std::array<AddressRow, 2> AddressLabels = {{
    {&Форма2::Метка5, "Метка5", {4440, 2280, 2775, 375}, SecondAddress, QColor(64, 64, 64)},
    {&Форма2::Метка4, "Метка4", {3720, 2640, 3615, 375}, FirstAddress, QColor(0, 128, 0)},
}};

// Transparent, word-wrapped, top-aligned like every label of the window.
void Arrange(QLabel& label, const char* name, toolkit::TwipsRect twips, const QString& text,
             const QColor& colour, FontSpec font, Qt::Alignment alignment) {
    label.setObjectName(QString::fromUtf8(name));
    label.setGeometry(toolkit::PixelRect(twips));
    label.setText(text);
    label.setFont(toolkit::SansSerifFont(font.points, font.bold, font.underline));
    label.setAlignment(alignment | Qt::AlignTop);
    label.setWordWrap(true);
    label.setTextFormat(Qt::PlainText);
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText,
                     colour.isValid() ? colour : palette.color(QPalette::ButtonText));
    label.setPalette(palette);
}

} // namespace

Форма2::Форма2(LinkOpener opener) : opener_(std::move(opener)) {
    setObjectName(QStringLiteral("Форма2"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("О программе"));
    setWindowIcon(toolkit::PictureIcon(Icon));
    toolkit::MakeFixedWindow(*this, ClientSize, toolkit::TitleButtons::CloseOnly);

    for (const LabelRow& row : PlainLabels) {
        this->*row.member = new QLabel(this);
        Arrange(*(this->*row.member), row.name, row.twips, row.text, row.colour, row.font,
                row.alignment);
    }
    for (const AddressRow& row : AddressLabels) {
        ClickLabel* label = new ClickLabel(this);
        this->*row.member = label;
        Arrange(*label, row.name, row.twips, row.address, row.colour, AddressFont, Qt::AlignLeft);
        label->setToolTip(AddressToolTip);
        connect(label, &ClickLabel::clicked, this, [this, label] { OpenMailLink(*label); });
    }
    toolkit::CentreOnScreen(*this);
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
    if (!window_)
        window_ = new Форма2(opener_);
    window_->show();
    window_->raise();
    window_->activateWindow();
}

} // namespace about
