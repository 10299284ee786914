#pragma once

#include "feedback/FixedDialog.h"

class QPlainTextEdit;

// 更新日志: the change-log file beside the program, read afresh on each opening.
class ChangeLogWindow : public feedback::FixedDialog {
    Q_OBJECT

public:
    explicit ChangeLogWindow(QWidget *parent = nullptr);

private:
    QPlainTextEdit *m_text1;
};
