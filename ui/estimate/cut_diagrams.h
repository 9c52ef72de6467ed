#pragma once

// The cut plan drawn in the window: for each group its title and figures,
// then every distinct pattern as a bar to scale under its caption, the
// reasons and the kerf's notes, and the purchase of the whole list. The bars are painted by the
// sheet's DrawCutBar; a piece's tool-tip names its position and length.

#include "estimate/cut/cut_view.h"
#include "ui/sheet/list_core.h"

#include <QRectF>
#include <QString>
#include <QWidget>
#include <vector>

namespace ui::estimate {

class CutDiagrams : public QWidget {
    Q_OBJECT

public:
    explicit CutDiagrams(QWidget* parent = nullptr);

    void setPlan(core::CutPlanView view);
    const core::CutPlanView& view() const { return view_; }

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    // Lays the plan out across `width`, painting it where `painter` is given;
    // the height it takes.
    int layOut(int width, QPainter* painter);
    // A scroll area asks no height for a width: the plan's height is its least.
    void fitHeight();

    core::CutPlanView view_;
    struct Tip {
        QRectF area;
        QString text;
    };
    std::vector<Tip> tips_;
};

} // namespace ui::estimate
