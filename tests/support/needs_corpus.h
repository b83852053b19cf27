#pragma once

#include <gtest/gtest.h>

#include "tests/support/corpus.h"

// The first statement of a test that reads the corpus: without the corpus the
// test is skipped and says why, or fails where the corpus is required.
#define VORLANTH_NEEDS_CORPUS()                                   \
  do {                                                            \
    if (const auto absence = ::vorlanth::test::CorpusAbsence()) { \
      if (::vorlanth::test::CorpusRequired()) FAIL() << *absence; \
      GTEST_SKIP() << *absence;                                   \
    }                                                             \
  } while (false)
