// The private-profile service: named values in sections of an INI text file.
// A bare file name means the file of that name in the Windows directory.
#pragma once

// Copies the key's value, or defaultText when the file, section or key is
// missing or the file cannot be read safely, into buffer: at most size - 1
// bytes and a terminating zero. Returns the number of bytes copied, without
// the zero.
int GetPrivateProfileString(const char* section, const char* key, const char* defaultText, char* buffer, int size,
                            const char* fileName);

// Sets the key in the section, creating the file, section and key as needed,
// and leaves every other line of the file as it was (see ProfileFile.h for
// how the file is written). Returns non-zero on success and 0 on failure,
// whose file and reason it then tells on standard error.
int WritePrivateProfileString(const char* section, const char* key, const char* value, const char* fileName);
