# Tells what broker-client printed (the input, slurped) along the requests file ($requests).
def char: [.] | implode;
def side: {"0": "buy", "1": "sell"}[.Direction | char];
def status: {"0": "filled", "1": "partly filled", "5": "cancelled", "c": "resting"}[.OrderStatus | char] // "sent";
def record:
    if has("OrderStatus") then "order \(.OrderSysID): \(side) \(.VolumeTotalOriginal) \(.InstrumentID) at \(.LimitPrice), \(status)"
    elif has("TradeTime") then "\(side) \(.Volume) \(.InstrumentID) at \(.Price)"
    elif has("PosiDirection") then "\(if .PosiDirection == 49 then "long" else "short" end) \(.Position) \(.InstrumentID), margin \(.UseMargin)"
    elif has("Available") then "balance \(.Balance), margin \(.CurrMargin), fees \(.Commission), available \(.Available)"
    elif has("SystemName") then "welcome \(.InvestorID), to \(.SystemName)"
    elif has("Content") then .Content | rtrimstr("\n")
    elif has("SubscType") then "subscribed to reports"
    elif has("ErrorID") then "\(.ErrorID) \(.ErrorMsg)"
    elif has("RequestID") then "taken, reference \(.OrderRef)"
    else with_entries(select(.value != 0 and .value != "")) | tojson end;
def told:
    if .type == "notification" then .param.param // .param
        | "\({"1": "order report", "2": "trade report", "4": "order refused", "5": "cancel refused"}["\(.push_type)"] // "notice"): \(record)"
    elif .result.success then [.result | .content // .response // []] | flatten | if . == [] then "nothing" else .[] | record end
    else "error \(.result | record)" end;

# A notification belongs to the call that was answered last.
(reduce .[] as $frame ({seq: 1, frames: {}};
    .seq = ($frame.seq // .seq) | .frames["\(.seq)"] += [$frame]) | .frames) as $frames
| foreach ($requests | split("\n")[] | sub("^\\s+"; "") | select(. != "" and (startswith("##") | not))) as $line ({seq: 0};
    if $line | startswith("#") then {seq, heading: $line[1:] | ltrimstr(" ")}
    else {seq: (.seq + 1), title: (.heading // ""), func: ($line | capture("(?<f>\\w*)").f)} end;
    select(.func)
    | ($frames["\(.seq)"] // []) as $back
    | [$back[] | told] as $lines
    | "\n\(.title | sub(" *\\[.*"; ""))\n  > \(.func)",
      ($lines[] | split("\n")[] | "  < \(.)"),
      (if $back == [] or (.func != "logout" and any($back[]; .result.success == false)) then "  MISSING: a successful answer" else empty end),
      (.title | scan("\\[(.*?)\\]")[0] as $note | select(any($lines[]; contains($note)) | not) | "  MISSING: \($note)"))
