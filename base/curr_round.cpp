#include "base/curr_round.h"

Currency QuyRoundCurr2(Currency value)
{
    return value.rounded(2);
}
