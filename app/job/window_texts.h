#pragma once

namespace vorlanth {

// The window's own texts (UTF-8); the texts of the batch are in
// app/job/batch_texts.h and drop_batch.cpp.
inline constexpr const char* kApplicationTitle = "Vorlanth";
inline constexpr const char* kMainFormCaption = "Exif Vorlanth 2号";
inline constexpr const char* kMemoHint = "ここにJpg ファイルをドロップして下さい。";
inline constexpr const char* kSupportButtonHint = "サポート用掲示板を開きます。";
inline constexpr const char* kOverwriteCaption = "ファイルを上書します。";
inline constexpr const char* kOverwriteHint = "ここにチェックを入れると元のファイルに上書します。";
inline constexpr const char* kCannotStartBrowser = "ブラウザーを起動できません。";

}  // namespace vorlanth
