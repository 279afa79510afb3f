// The resource library's compiled resources hang off this translation unit.
