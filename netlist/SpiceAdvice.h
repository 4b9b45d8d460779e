#pragma once
// Which of the deck check's two size advices (too many lines, too many
// elements for a study assignment) were given. They are given once per
// program run: the editor keeps one record for its run and hands it to each
// deck; a deck given none keeps its own.
struct CSpiceAdvice {
    bool linesGiven = false;
    bool elementsGiven = false;
};
