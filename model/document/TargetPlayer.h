// The target player of a document: a stored player code, or a position in
// the list of codes as the new-document dialog stores it.
#pragma once

// 90, 80, 70, 21, 20 and 11 stand for themselves; 0 to 5 index that list in
// that order; anything else gives 80.
int GetTargetPlayerCode(int stored);
