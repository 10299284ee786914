#pragma once

#include <QString>

// Passing questions between players: the player's own questions written to
// a CSV file, and a CSV file's questions added to the player's database.
// Used by the 文件 menu and by the command line.
namespace knowledge {

struct TransferOutcome
{
    bool ok = false;
    QString message; // what to tell the player, in Chinese
};

// Adds the file's new questions in one transaction: "导入 N 道，跳过重复 M 道，
// 无效 K 行". A file that is no question file changes nothing.
TransferOutcome importQuestionFile(const QString &path);

// Writes every question the player has added; the file is replaced only
// once it is written in full.
TransferOutcome exportPlayerQuestions(const QString &path);

} // namespace knowledge
