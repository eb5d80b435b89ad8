// The label a secondary device gives itself at join and sign-in, from its user agent.

const REGLES: ReadonlyArray<{ readonly motif: RegExp; readonly libelle: string }> = [
  { motif: /android/i, libelle: 'Téléphone / Tablette Android' },
  { motif: /iphone|ipad|ios/i, libelle: 'iPhone / iPad' },
  { motif: /windows/i, libelle: 'Ordinateur Windows' },
  { motif: /mac/i, libelle: 'Ordinateur Mac' },
];

export function libelleAppareil(agent: string = globalThis.navigator?.userAgent ?? ''): string {
  return REGLES.find((r) => r.motif.test(agent))?.libelle ?? 'Navigateur collaborateur';
}
