import { beforeAll, describe, expect, it } from 'vitest';
import { sha256Hex, verifierLignes, type LigneJournal } from '../engine/stockage';
import { chaineJournal } from './essai-journal';
import { texteVerification } from './journal-ecran';

let lignes: LigneJournal[];

beforeAll(async () => {
  lignes = await chaineJournal(10_000);
});

describe('verification of a 10 000-line journal', () => {
  it('finds an intact chain', async () => {
    const resultat = await verifierLignes(lignes);
    expect(resultat).toEqual({ intact: true, total: 10_000 });
    expect(texteVerification(resultat)).toBe('Chaîne SHA-256 intacte (10000 entrées).');
  });

  it.each([
    [
      'one character of a detail changed',
      (l: LigneJournal[]) => (l[6_543] = { ...l[6_543], details: 'version=9' }),
      6_543,
    ],
    ['a line removed in the middle', (l: LigneJournal[]) => l.splice(4_000, 1), 4_000],
    ['two lines swapped', (l: LigneJournal[]) => ([l[7_000], l[7_001]] = [l[7_001], l[7_000]]), 7_000],
    ['the first line removed', (l: LigneJournal[]) => l.shift(), 0],
    ['the last line changed', (l: LigneJournal[]) => (l[9_999] = { ...l[9_999], utilisateur: 'intrus' }), 9_999],
    [
      'a digest in capitals',
      (l: LigneJournal[]) => (l[5_000] = { ...l[5_000], hash_courant: l[5_000].hash_courant.toUpperCase() }),
      5_000,
    ],
  ])('reports the first bad position: %s', async (_cas, abimer, position) => {
    const copie = [...lignes];
    abimer(copie);
    const resultat = await verifierLignes(copie);
    expect(resultat).toMatchObject({ intact: false, anomalieIndex: position });
    expect(texteVerification(resultat)).toBe(`Anomalie détectée à l'index ${position}.`);
  });

  it('rests on the first line hashing from 64 zeros', async () => {
    const [premiere] = lignes;
    expect(premiere.hash_precedent).toBe('0'.repeat(64));
    const texte = `${'0'.repeat(64)}|${premiere.horodatage}|${premiere.utilisateur}|${premiere.action}|${premiere.cible}|${premiere.details}`;
    expect(premiere.hash_courant).toBe(await sha256Hex(texte));
  });
});
