// uExtraiZip: extraction of a zip archive from the update store (the video player's "player.zip") with libzip.
#pragma once

#include <QString>

// Extracts every entry of `arquivo` into `pasta` (created when missing). An entry whose name is absolute, holds a
// ".." component or is a symbolic link refuses the whole archive before anything is written: a file from the
// store must never land outside its folder. Raises std::runtime_error naming the entry or libzip's text.
void ExtraiZip(const QString &arquivo, const QString &pasta);
