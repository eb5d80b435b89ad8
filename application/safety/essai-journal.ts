// A well-chained journal of any length, built without a store, for tests and benchmarks.
import { HASH_INITIAL, sha256Hex, texteChainage, type LigneJournal } from '../engine/stockage';

export async function chaineJournal(
  n: number,
  debutMs = Date.parse('2026-01-01T00:00:00.000Z'),
): Promise<LigneJournal[]> {
  const lignes: LigneJournal[] = [];
  let precedent = HASH_INITIAL;
  for (let i = 0; i < n; i++) {
    const sansEmpreinte = {
      hash_precedent: precedent,
      horodatage: new Date(debutMs + i).toISOString(),
      utilisateur: i % 7 === 0 ? 'gerant' : 'proprietaire',
      action: i % 2 === 0 ? 'CREATION' : 'MODIFICATION',
      cible: `interventions_plomberie:${String(i).padStart(8, '0')}`,
      details: `version=${1 + (i % 5)}`,
    };
    const hash_courant = await sha256Hex(texteChainage(sansEmpreinte));
    lignes.push({ id: `l${String(i).padStart(8, '0')}`, ...sansEmpreinte, hash_courant });
    precedent = hash_courant;
  }
  return lignes;
}
