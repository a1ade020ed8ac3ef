#pragma once
// A frame drawn as the forms were designed: one colour inside and out, an etched line around it
// and the caption set into the top line. The controls it holds sit at their places inside it.
#include <QGroupBox>

namespace desktop {

class FrameWidget : public QGroupBox {
public:
    explicit FrameWidget(QWidget* parent) : QGroupBox(parent) {}

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace desktop
