#pragma once
// The laws every turn table keeps, whatever it turns (an object's direction,
// a symbol's orientation): four quarter turns either way come back, a turn
// undone by the opposite one comes back, and so does a mirror done twice.
#include <gtest/gtest.h>

#include "objects/DrawingObject.h"

namespace turn_test {

// turn(value, how) is the table under test.
template <class Turn>
void ExpectTurnsCompose(Turn turn, int value)
{
    for (int how : {TRANSFORM_ROTATE_CW, TRANSFORM_ROTATE_CCW}) {
        int r = value;
        for (int i = 0; i < 4; ++i)
            r = turn(r, how);
        EXPECT_EQ(r, value) << "four turns by " << how;
    }
    EXPECT_EQ(turn(turn(value, TRANSFORM_ROTATE_CCW), TRANSFORM_ROTATE_CW), value);
    EXPECT_EQ(turn(turn(value, TRANSFORM_ROTATE_CW), TRANSFORM_ROTATE_CCW), value);
    EXPECT_EQ(turn(turn(value, TRANSFORM_MIRROR), TRANSFORM_MIRROR), value);
}

}  // namespace turn_test
