// SchemaText: the schema text files compiled into the program (generated from sql/manifest.txt).
#pragma once

#include <vector>

struct TSchemaTextFile
{
    const char *path; // relative to core/schema/sql
    const char *text; // UTF-8
};

// In manifest order.
const std::vector<TSchemaTextFile> &SchemaTextFiles();
