// The figures of the reports that the dashboard shows on its cards.
import { RAPPORT_RESTE_A_ENCAISSER, RAPPORTS } from './definitions';
import { fichesDuRapport, tablesLues, type Tables } from './donnees';
import { calculerRapport } from './moteur';

const reste = RAPPORTS.find((r) => r.id === RAPPORT_RESTE_A_ENCAISSER);

/** The tables the dashboard's figures read. */
export const TABLES_ACCUEIL: readonly string[] = reste ? tablesLues([reste]) : [];

/** Report total by card key: what the clients still owe, whatever the period. */
export function totauxAccueil(tables: Tables, maintenant: Date = new Date()): Record<string, number> {
  if (!reste) return {};
  const resultat = calculerRapport(reste, fichesDuRapport(reste, tables), { genre: 'mois' }, maintenant);
  return { resteAEncaisser: resultat.totaux?.[0] ?? 0 };
}
