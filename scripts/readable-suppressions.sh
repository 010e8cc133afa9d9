# Sourced: copies the sanitizers' suppression files, wherever the options name them, into a
# directory another user can read, and points the options at the copies (a clone may sit under a
# directory only root can enter). Usage: readable_suppressions DIR
readable_suppressions() {
  local var value copy
  for var in ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS; do
    value=${!var:-}
    [[ $value =~ suppressions=([^:]+) ]] || continue
    copy="$1/$var.supp"
    install -m 644 "${BASH_REMATCH[1]}" "$copy"
    export "$var=${value//${BASH_REMATCH[1]}/$copy}"
  done
}
