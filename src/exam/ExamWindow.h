#pragma once

#include "exam/ExamLookup.h"

#include <QRect>
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

namespace exam {

class GlobalKey;

// 小窗答题: a small window above the game during a timed exam. The question
// is typed or pasted into the search box, taken from the clipboard when the
// player copies it, or read off the screen (识别, F8) from the area the
// player framed once; the best answer shows in large type with the next two
// below. Place, size and opacity are remembered.
class ExamWindow : public QWidget
{
    Q_OBJECT

public:
    explicit ExamWindow(QWidget *parent = nullptr);
    ~ExamWindow() override;

    // Reads the framed area of the screen and finds its question (识别, F8).
    void recogniseScreen();
    // Shows a screenshot on which the player frames the question (框选题目区域).
    void chooseArea();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void onSearchTextChanged(const QString &text);
    void onClipboardChanged();
    void onAnswersFound(const QString &text, const knowledge::AnswerFinding &finding);
    void onPictureRead(const exam::Recognition &recognition);
    void onOpacityChanged(int percent);
    void onAreaChosen(const QRect &area);
    void showStatus(const QString &text);
    void clearAnswers();
    void rememberGeometry();

    ExamLookup m_lookup;
    GlobalKey *m_globalKey = nullptr;
    QLineEdit *m_search = nullptr;
    QLabel *m_answer = nullptr;
    QLabel *m_question = nullptr;
    QLabel *m_othersCaption = nullptr;
    QLabel *m_candidates[ExamLookup::Candidates - 1] = {};
    QCheckBox *m_watchClipboard = nullptr;
    QPushButton *m_chooseArea = nullptr;
    QPushButton *m_recognise = nullptr;
    QSlider *m_opacity = nullptr;
    QLabel *m_status = nullptr;
    // The framed area of the screen; empty until the player frames one.
    QRect m_area;
    bool m_placed = false;
};

} // namespace exam
