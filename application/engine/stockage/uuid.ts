// Identifiers for every device. A phone reaches the sharing server over plain HTTP at a local
// address, which is not a secure context: there `crypto.randomUUID` does not exist, while
// `crypto.getRandomValues` does. Both devices therefore draw their UUIDs the same way.

/** A UUID v4 (RFC 9562) from 16 cryptographic random bytes, in lower case. */
export function uuidV4(): string {
  const octets = globalThis.crypto.getRandomValues(new Uint8Array(16));
  octets[6] = (octets[6] & 0x0f) | 0x40;
  octets[8] = (octets[8] & 0x3f) | 0x80;
  let hexa = '';
  for (const octet of octets) hexa += octet.toString(16).padStart(2, '0');
  return `${hexa.slice(0, 8)}-${hexa.slice(8, 12)}-${hexa.slice(12, 16)}-${hexa.slice(16, 20)}-${hexa.slice(20)}`;
}
