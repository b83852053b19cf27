/*
 * Holds the window's texts in Japanese and English as constant tables and returns the set for a
 * language; any language but Japanese gets English. SegmentName turns into Japanese the two
 * segment words the leak scan gives as words. Any other segment name, such as a format's name, is
 * returned as given.
 */
#include "app/job/window_texts.h"

#include <utility>

namespace vorlanth {

namespace {

// The window's first texts, kept as they always stood.
constexpr TWindowTexts kJapanese{
    .Caption = "Exif Vorlanth 2号",
    .MemoHint = "ここにJpg ファイルをドロップして下さい。",
    .SupportButtonHint = "サポート用掲示板を開きます。",
    .OverwriteCaption = "ファイルを上書します。",
    .OverwriteHint = "ここにチェックを入れると元のファイルに上書します。",
    .CannotStartBrowser = "ブラウザーを起動できません。",
    .HelpIsAt = "ヘルプはここにあります: ",
    .StartUpLine = "ここに対象のファイルをドロップして下さい。元のファイル名 ＋ _Ex.jpg のファイル名で作成されます。",
    .ReadyText = "準備完了！",
    .LeftIntro = "次のファイルには個人の情報がまだ残っています。",
    .LeftQuestion = "これらのファイルからすべて削除しますか？",
    .RemoveEverythingButton = "すべて削除する",
    .KeepButton = "このまま残す",
    .RemoveEverythingItem = "すべて削除する（画像に必要なもの以外）",
    .KeepOrientationItem = "画像の向きを残す",
    .ListSeparator = "、",
    .ClassNames = {"位置", "人物", "機器", "日時", "識別子", "画像", "テキスト"},
};

// Field for field the counterpart of the Japanese table, with the class names in the same order.
constexpr TWindowTexts kEnglish{
    .Caption = "Exif Vorlanth 2",
    .MemoHint = "Drop JPEG files here.",
    .SupportButtonHint = "Opens the help.",
    .OverwriteCaption = "Overwrite the files.",
    .OverwriteHint = "When ticked, each cleaned file replaces its original.",
    .CannotStartBrowser = "Cannot start a web browser.",
    .HelpIsAt = "The help is here: ",
    .StartUpLine = "Drop the files here. Each is written as its name + _Ex.jpg.",
    .ReadyText = "Ready.",
    .LeftIntro = "These files still carry personal data:",
    .LeftQuestion = "Remove everything from these files?",
    .RemoveEverythingButton = "Remove everything",
    .KeepButton = "Keep them as they are",
    .RemoveEverythingItem = "Remove everything (all but the picture)",
    .KeepOrientationItem = "Keep the photo's orientation",
    .ListSeparator = ", ",
    .ClassNames = {"location", "person", "device", "time", "identifier", "picture", "text"},
};

// The parts the leak scan names with a word rather than a format's name.
constexpr std::pair<std::string_view, std::string_view> kJapaneseSegmentNames[] = {
    {"comment", "コメント"},
    {"trailer", "末尾のデータ"},
};

}  // namespace

// Returns a reference to a constant table, so the texts outlive every caller.
const TWindowTexts& WindowTexts(TWindowLanguage language) {
  return language == TWindowLanguage::wlJapanese ? kJapanese : kEnglish;
}

std::string_view SegmentName(TWindowLanguage language, std::string_view segment) {
  // English callers get the scan's own name back. For Japanese, a name not in the table, "XMP" for
  // example, also comes back unchanged.
  if (language != TWindowLanguage::wlJapanese) return segment;
  for (const auto& [english, japanese] : kJapaneseSegmentNames) {
    if (segment == english) return japanese;
  }
  return segment;
}

}  // namespace vorlanth
