/*
 * Maps job exceptions to failure kinds and gives the error-box texts for failures, refusals and
 * unreadable folders. FailureKind tells the kind by exception class through dynamic_cast. Where
 * one class covers several kinds, it searches the message for fixed texts of the library.
 * FailureText and RefusalText look the kind up in fixed Japanese tables and otherwise return the
 * English message unchanged.
 */
#include "app/job/failure_texts.h"

#include <string_view>

#include "metadata/core/exceptions.h"
#include "metadata/core/messages.h"
#include "platform/cancellation.h"
#include "platform/exceptions.h"

namespace vorlanth {

namespace {

struct TKindText {
  TFailureKind Kind;
  const char* Japanese;
};

// A kind missing here, such as fkUnknown, falls back to the exception's own message even in
// Japanese.
constexpr TKindText kKindTexts[] = {
    {TFailureKind::fkNotJPEG, "JPEG ファイルではありません。"},
    {TFailureKind::fkDamaged, "ファイルが壊れているため処理できません。"},
    {TFailureKind::fkCheckFailed, "処理後の確認で問題が見つかったため、書き込みませんでした。"},
    {TFailureKind::fkCannotRead, "ファイルを読み込めません。"},
    {TFailureKind::fkCannotWrite, "ファイルを書き込めません。"},
    {TFailureKind::fkOutputNotOurs,
     "出力先の名前がリンク、フォルダー、または他のユーザーのファイルに使われているため、書き込みませんでした。"},
    {TFailureKind::fkChanged, "処理中にファイルが変更されたため、そのままにしました。"},
    {TFailureKind::fkCancelled, "処理を中止しました。"},
};

struct TRefusalText {
  TRefusalKind Kind;
  const char* Japanese;
};

// A refusal kind missing here falls back to the plan's Refusal text.
constexpr TRefusalText kRefusalTexts[] = {
    {TRefusalKind::rkUnreachable, "ファイルを読み込めません。"},
    {TRefusalKind::rkReadOnly, "読み取り専用のファイルのため、上書きしませんでした。"},
    {TRefusalKind::rkOutputInBatch, "出力先のファイルもこの処理の画像のため、処理しませんでした。"},
    {TRefusalKind::rkSharedOutput, "この処理の別のファイルと出力先が同じため、処理しませんでした。"},
};

bool Holds(std::string_view message, std::string_view text) { return message.find(text) != std::string_view::npos; }

// The library's text up to its first place holder.
std::string_view Lead(std::string_view format) { return format.substr(0, format.find('%')); }

TFailureKind StructureKind(std::string_view message) {
  // An empty file is told as not being a JPEG file.
  if (Holds(message, messages::SNotJPEGFile) || Holds(message, messages::SEmptyFile)) return TFailureKind::fkNotJPEG;
  // The messages carry the formats with their place holders filled in, so only the fixed text
  // before the first place holder can be found.
  if (Holds(message, Lead(messages::SCleanedFileFailedCheck)) ||
      Holds(message, Lead(messages::SCleanedFileStillHolds))) {
    return TFailureKind::fkCheckFailed;
  }
  return TFailureKind::fkDamaged;
}

// The reasons for which an existing output is never written over.
TFailureKind CreateKind(std::string_view message) {
  for (const std::string_view reason : {"It is a symbolic link", "It is a link to", "It is a folder",
                                        "It is not a regular file", "It belongs to another user"}) {
    if (Holds(message, reason)) return TFailureKind::fkOutputNotOurs;
  }
  // Any other create failure counts as an output that could not be written.
  return TFailureKind::fkCannotWrite;
}

}  // namespace

TFailureKind FailureKind(const std::exception& failure) {
  const std::string_view message = failure.what();
  // Cancellation is tested first, so it is reported as cancelled even if its class also derives
  // from one of the classes below.
  if (dynamic_cast<const ECancelled*>(&failure) != nullptr) return TFailureKind::fkCancelled;
  if (dynamic_cast<const EPictureStructureError*>(&failure) != nullptr) return StructureKind(message);
  if (dynamic_cast<const EFCreateError*>(&failure) != nullptr) return CreateKind(message);
  if (dynamic_cast<const EWriteError*>(&failure) != nullptr) {
    // EWriteError covers both a file changed during cleaning and a plain write failure, and only
    // its message tells them apart.
    return Holds(message, "changed while it was cleaned") ? TFailureKind::fkChanged : TFailureKind::fkCannotWrite;
  }
  // Open and read failures share one kind.
  if (dynamic_cast<const EFOpenError*>(&failure) != nullptr || dynamic_cast<const EReadError*>(&failure) != nullptr) {
    return TFailureKind::fkCannotRead;
  }
  return TFailureKind::fkUnknown;
}

std::string FailureText(TWindowLanguage language, const std::exception& failure) {
  // English, like any other language, shows the message as it stands.
  if (language == TWindowLanguage::wlJapanese) {
    const TFailureKind kind = FailureKind(failure);
    for (const TKindText& text : kKindTexts) {
      // Each kind appears once in the table, so the first match is the only one.
      if (text.Kind == kind) return text.Japanese;
    }
  }
  return failure.what();
}

std::string RefusalText(TWindowLanguage language, const TPlannedName& planned) {
  if (language == TWindowLanguage::wlJapanese) {
    for (const TRefusalText& text : kRefusalTexts) {
      if (text.Kind == planned.RefusalKind) return text.Japanese;
    }
  }
  return planned.Refusal;
}

std::string FolderFailureText(TWindowLanguage language, const TFileList::TFailure& failure) {
  // In Japanese the system's reason is dropped and one fixed text is shown.
  return language == TWindowLanguage::wlJapanese ? "フォルダーを読み込めません。" : failure.Message;
}

}  // namespace vorlanth
