#include "app/job/batch_plan.h"

#include <unordered_map>
#include <unordered_set>

#include "app/job/file_name_parts.h"
#include "app/job/output_name.h"
#include "app/job/refusal_texts.h"
#include "platform/utf8_path.h"

namespace vorlanth {

namespace fs = std::filesystem;

namespace {

// One spelling for every path of a file: its folder resolved (links, "."
// and "..") and its own name. Each folder is resolved once: a batch holds
// many files of few folders, and resolving costs a system call per part of
// the path.
class TPathKeys {
 public:
  std::string Key(std::string_view path) {
    const std::string folder(ExtractFilePath(path));
    const auto [known, isNew] = FFolders.try_emplace(folder);
    if (isNew) known->second = ResolvedFolder(folder.empty() ? "." : folder);
    // Joined as fs::path joins a name to a folder (a separator unless the
    // folder is empty or ends in one), without taking the folder apart
    // again for each of its files.
    std::string key = known->second;
    const TPathStyle& style = TPathStyle::System();
    if (!key.empty() && style.FolderDelimiters.find(key.back()) == std::string_view::npos) key += style.Separator;
    key += ExtractFileName(path);
    return key;
  }

 private:
  static std::string ResolvedFolder(const std::string& folder) {
    std::error_code error;
    const fs::path resolved = fs::canonical(Utf8Path(folder), error);
    if (!error) return Utf8String(resolved);
    const fs::path absolute = fs::absolute(Utf8Path(folder), error);
    return Utf8String((error ? Utf8Path(folder) : absolute).lexically_normal());
  }

  std::unordered_map<std::string, std::string> FFolders;
};

// Where a file is read from and where its output goes, as keys of TPathKeys.
struct TFileKeys {
  std::string Source;
  std::string Output;
  // The output's name, as the user will see it.
  std::string OutputName;
};

TFileKeys KeysOf(const std::string& name, const TSourceLook& look, bool overwrite, TPathKeys& keys) {
  TFileKeys file;
  file.Source = look.ResolvedLink.empty() ? keys.Key(name) : look.ResolvedLink;
  const std::string output = OutputFileName(name, overwrite);
  file.OutputName = std::string(ExtractFileName(output));
  // A file written over itself is written through a link at its name, as it is read.
  file.Output = output == name ? file.Source : keys.Key(output);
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

bool IsReadOnly(const fs::file_status& status) {
  return (status.permissions() & fs::perms::owner_write) == fs::perms::none;
}

}  // namespace

std::vector<TPlannedName> PlanBatch(const std::vector<std::string>& names, bool overwrite) {
  std::vector<TPlannedName> plan(names.size());
  std::vector<TFileKeys> files(names.size());
  std::unordered_set<std::string> sources;
  TPathKeys keys;
  for (std::size_t i = 0; i < names.size(); ++i) {
    TPlannedName& planned = plan[i];
    planned.Source = LookAtSource(names[i]);
    planned.Step = StepOf(planned.Source.Kind);
    if (planned.Source.Kind == TSourceKind::skUnreachable) {
      planned.Refusal = UnreachableText(names[i], planned.Source.Error);
    }
    if (planned.Step != TPlanStep::psClean) continue;
    files[i] = KeysOf(names[i], planned.Source, overwrite, keys);
  }

  // Without overwrite only a name ending in _Ex is its own output; such a
  // file that another name of the batch writes is that name's earlier
  // output. Set apart before the refusals, so that the name that writes it
  // is not refused for it.
  std::unordered_map<std::string, std::size_t> writers;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (plan[i].Step == TPlanStep::psClean && files[i].Output != files[i].Source)
      writers.try_emplace(files[i].Output, i);
  }
  for (std::size_t i = 0; i < names.size() && !overwrite; ++i) {
    if (plan[i].Step != TPlanStep::psClean || files[i].Output != files[i].Source) continue;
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
    const TFileKeys& file = files[i];
    const auto [first, isFirst] = firstOfPair.try_emplace(file.Source + '\0' + file.Output, i);
    const bool overItself = file.Output == file.Source;
    if (!isFirst) {
      planned.Step = TPlanStep::psRepeated;
      planned.Earlier = first->second;
    } else if (overItself && IsReadOnly(planned.Source.Status)) {
      planned.Step = TPlanStep::psRefused;
      planned.Refusal = ReadOnlyText(names[i]);
    } else if (!overItself && sources.contains(file.Output)) {
      planned.Step = TPlanStep::psRefused;
      planned.Refusal = OutputIsInBatchText(names[i], file.OutputName);
    } else if (const auto [claim, isNew] = claimedOutputs.try_emplace(file.Output, i); !isNew) {
      planned.Step = TPlanStep::psRefused;
      planned.Refusal = SharedOutputText(names[i], names[claim->second], file.OutputName);
    }
  }
  return plan;
}

}  // namespace vorlanth
