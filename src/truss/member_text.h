// Reading the comma lists of the design program's member, plate and support
// lines: fields with leading and trailing blanks removed (a separator at the
// very end adds nothing), and numbers by their leading numeric part.
#pragma once

#include <string_view>
#include <vector>

// Splits the text at the separator into views of the text.
void vSplitFields(std::string_view text, char separator, std::vector<std::string_view>& fields);
// The leading integer or real of a field; 0 when it starts with none.
int nFieldInt(std::string_view field);
double dFieldReal(std::string_view field);
