#pragma once

#include <QString>
#include <QStringList>

namespace db {

// What the loose search compares a question by (table 题目拼写). Computed
// when a question is stored, never on a keystroke.
struct QuestionSpelling
{
    // questionKey() of the text with Traditional characters as Simplified:
    // "科舉 制度？" and "科举制度" fold alike.
    QString folded;
    // One entry per character of folded, separated by blanks; every common
    // reading of a character, joined by '/'; a character that is no Chinese
    // character stands for itself: "chong/zhong yang".
    QString pinyin;
    // The same entries cut to their first letters: "c/z y".
    QString initials;
};

// The folded form of any text, questions and search texts alike.
QString foldedText(const QString &text);

QuestionSpelling spellQuestion(const QString &question);

// The toneless pinyin readings of one character, the most common first:
// ICU's Han-Latin reading, with the other common readings of a polyphonic
// character; empty for a character that is no Chinese character.
QStringList pinyinReadings(char32_t character);

// Why Traditional characters cannot be folded (OpenCC's t2s.json was not
// found or did not load), or "" when they can.
QString traditionalFoldingProblem();

} // namespace db
