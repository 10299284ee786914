#pragma once

#include "knowledge/ReferenceWindow.h"

#include <QList>

class QPlainTextEdit;
class QRadioButton;

// 阵法介绍: what each battle formation does. Nothing is chosen and the text
// is empty until a formation is clicked.
class FormationWindow : public ReferenceWindow
{
    Q_OBJECT

public:
    explicit FormationWindow(QWidget *parent = nullptr);

private:
    void showCheckedFormation();

    QList<QRadioButton *> m_formationOptions;
    QPlainTextEdit *m_formationText;
};
