#include "app/job/batch_plan.h"

#include <unordered_map>
#include <unordered_set>

#include "app/job/file_name_parts.h"
#include "app/job/output_name.h"
#include "app/job/refusal_texts.h"
#include "platform/file_state.h"
#include "platform/regular_file.h"
#include "platform/utf8_path.h"

namespace vorlanth {

namespace fs = std::filesystem;

namespace {

// One key for every way of naming a file: a file that exists is known by
// its identity (device and number), so that links, "." and ".." and other
// spellings meet; a name that does not exist yet by its folder's identity
// and its own name. Each folder is looked at once: a batch holds many
// files of few folders.
class TFileKeys {
 public:
  std::string Key(const std::string& path) {
    if (const std::optional<TFileState> state = StateOfName(path)) return IdentityKey(*state);
    const std::string folder(ExtractFilePath(path));
    const auto [known, isNew] = FFolders.try_emplace(folder);
    if (isNew) known->second = FolderKey(folder.empty() ? "." : folder);
    return known->second + '\0' + std::string(ExtractFileName(path));
  }

 private:
  static std::string IdentityKey(const TFileState& state) {
    return std::to_string(state.Device) + ':' + std::to_string(state.Inode);
  }
  // A folder that is not there: the names in it can only meet by spelling.
  static std::string FolderKey(const std::string& folder) {
    if (const std::optional<TFileState> state = StateOfName(folder)) return IdentityKey(*state);
    std::error_code error;
    const fs::path absolute = fs::absolute(Utf8Path(folder), error);
    return Utf8String((error ? Utf8Path(folder) : absolute).lexically_normal());
  }

  std::unordered_map<std::string, std::string> FFolders;
};

// Where a file is read from and where its output goes, as keys of TFileKeys.
struct TPlannedFile {
  std::string Source;
  std::string Output;
  // The output's name, as the user will see it.
  std::string OutputName;
  // The output is the name itself (overwrite, or an _Ex name).
  bool OverItself = false;
};

TPlannedFile PlanFile(const std::string& name, const std::string& output, TFileKeys& keys) {
  TPlannedFile file;
  file.Source = keys.Key(name);
  file.OutputName = std::string(ExtractFileName(output));
  file.OverItself = output == name;
  // What the output name shows now, a link followed: a link planted there
  // to another photo of the batch is seen for what it would replace.
  file.Output = file.OverItself ? file.Source : keys.Key(output);
  return file;
}

TPlanStep StepOf(TSourceKind kind) {
  switch (kind) {
    case TSourceKind::skFile:
      return TPlanStep::psClean;
    case TSourceKind::skFolder:
      return TPlanStep::psFolder;
    case TSourceKind::skSpecial:
      return TPlanStep::psSpecial;
    case TSourceKind::skMissing:
      return TPlanStep::psMissing;
    case TSourceKind::skUnreachable:
      return TPlanStep::psRefused;
  }
  return TPlanStep::psRefused;
}

// Its owner's wish that it stay as it is, or the system's refusal to let
// this user replace it (a group's or others' bits, a read-only folder).
bool IsReadOnly(const std::string& name, const fs::file_status& status) {
  return (status.permissions() & fs::perms::owner_write) == fs::perms::none || !MayReplaceFile(name);
}

}  // namespace

std::vector<TPlannedName> PlanBatch(const std::vector<std::string>& names, bool overwrite,
                                    const std::vector<std::string>& outputs) {
  std::vector<TPlannedName> plan(names.size());
  std::vector<TPlannedFile> files(names.size());
  std::unordered_set<std::string> sources;
  TFileKeys keys;
  for (std::size_t i = 0; i < names.size(); ++i) {
    TPlannedName& planned = plan[i];
    planned.Source = LookAtSource(names[i]);
    planned.Step = StepOf(planned.Source.Kind);
    if (planned.Source.Kind == TSourceKind::skUnreachable) {
      planned.Refusal = UnreachableText(names[i], planned.Source.Error);
      planned.RefusalKind = TRefusalKind::rkUnreachable;
    }
    if (planned.Step != TPlanStep::psClean) continue;
    files[i] = PlanFile(names[i], outputs.empty() ? OutputFileName(names[i], overwrite) : outputs.at(i), keys);
  }

  // Without overwrite only a name ending in _Ex is its own output; such a
  // file that another name of the batch writes is that name's earlier
  // output. Set apart before the refusals, so that the name that writes it
  // is not refused for it.
  std::unordered_map<std::string, std::size_t> writers;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (plan[i].Step == TPlanStep::psClean && !files[i].OverItself) writers.try_emplace(files[i].Output, i);
  }
  for (std::size_t i = 0; i < names.size() && !overwrite; ++i) {
    if (plan[i].Step != TPlanStep::psClean || !files[i].OverItself) continue;
    if (const auto writer = writers.find(files[i].Source); writer != writers.end()) {
      plan[i].Step = TPlanStep::psEarlierOutput;
      plan[i].Earlier = writer->second;
    } else {
      plan[i].InPlaceByName = true;
    }
  }
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (plan[i].Step == TPlanStep::psClean) sources.insert(files[i].Source);
  }

  // The first name of each source and output pair, and of each output.
  std::unordered_map<std::string, std::size_t> firstOfPair;
  std::unordered_map<std::string, std::size_t> claimedOutputs;
  for (std::size_t i = 0; i < names.size(); ++i) {
    TPlannedName& planned = plan[i];
    if (planned.Step != TPlanStep::psClean) continue;
    const TPlannedFile& file = files[i];
    const auto [first, isFirst] = firstOfPair.try_emplace(file.Source + '\0' + file.Output, i);
    const bool overItself = file.OverItself;
    if (!isFirst) {
      planned.Step = TPlanStep::psRepeated;
      planned.Earlier = first->second;
    } else if (overItself && IsReadOnly(names[i], planned.Source.Status)) {
      planned.Step = TPlanStep::psRefused;
      planned.Refusal = ReadOnlyText(names[i]);
      planned.RefusalKind = TRefusalKind::rkReadOnly;
    } else if (!overItself && sources.contains(file.Output)) {
      planned.Step = TPlanStep::psRefused;
      planned.Refusal = OutputIsInBatchText(names[i], file.OutputName);
      planned.RefusalKind = TRefusalKind::rkOutputInBatch;
    } else if (const auto [claim, isNew] = claimedOutputs.try_emplace(file.Output, i); !isNew) {
      planned.Step = TPlanStep::psRefused;
      planned.Refusal = SharedOutputText(names[i], names[claim->second], file.OutputName);
      planned.RefusalKind = TRefusalKind::rkSharedOutput;
    }
  }
  return plan;
}

}  // namespace vorlanth
