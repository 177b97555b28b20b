// The word lists of the grid view's F4 and F5: the lists gridsmith takes
// when its command line names none, read once in a run.
#pragma once

#include <string>

#include "fill/lexicon.h"

// The lexicon; null, with what to do in `problem`, when there is no list or
// one cannot be read.
const fill::Lexicon* grid_lexicon(std::string& problem);
// Forgets the lexicon read (tests change the lists).
void forget_grid_lexicon();
