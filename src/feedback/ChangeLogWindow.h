#pragma once

#include "feedback/FixedDialog.h"

// 更新日志: the change-log file beside the program, read afresh on each opening.
class ChangeLogWindow : public feedback::FixedDialog {
    Q_OBJECT

public:
    explicit ChangeLogWindow(QWidget *parent = nullptr);
};
