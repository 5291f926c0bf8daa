/*
 * Holds the one QuizState in a function-local static, built on first use.
 */
#include "programs/zumbrevalt/quiz_state.h"

QuizState& Quiz() {
    static QuizState state;
    return state;
}
