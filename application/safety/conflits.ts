// Conflicts between two versions of one record, whichever exchange found them, and what the
// conflict dialog shows of them. Pending conflicts live in memory only.
import { trouverChamp, trouverModuleParTable } from '../engine/definitions';
import type { Provenance } from '../engine/stockage';
import { TEXTES_CONFLIT } from './messages';

/** A record as another copy sent it: read defensively. */
export type FicheEchangee = Readonly<Record<string, unknown>>;

export type SourceConflit = 'paquet' | 'wifi';
export type ChoixConflit = 'local' | 'distant';

export interface Conflit {
  readonly table: string;
  readonly id: string;
  readonly local: FicheEchangee;
  readonly distant: FicheEchangee;
  readonly source: SourceConflit;
  /** The side whose record was deleted (its record is then empty), when one was. */
  readonly supprime?: ChoixConflit;
  /** Who made the distant version, when another device sent it to this one. */
  readonly provenance?: Provenance;
}

/** Record metadata: never shown as a row of the comparison. */
export const CLES_METADONNEES: readonly string[] = [
  'id',
  'op_uuid',
  'cree_le',
  'modifie_le',
  'version_enregistrement',
  'est_exemple',
  'est_formation',
];

/** A stored write counter, or nothing when the record carries none a peer could compare. */
export function versionFiche(fiche: FicheEchangee): number | undefined {
  const v = fiche.version_enregistrement;
  return typeof v === 'number' && Number.isFinite(v) ? v : undefined;
}

export interface LigneComparaison {
  readonly cle: string;
  readonly libelle: string;
  readonly local: string;
  readonly distant: string;
  readonly differe: boolean;
}

function texteValeur(fiche: FicheEchangee, cle: string): string {
  const valeur = fiche[cle];
  if (valeur === undefined || valeur === null) return '—';
  return typeof valeur === 'object' ? JSON.stringify(valeur) : String(valeur);
}

/** One row per field of either side, local keys first in their order, metadata left out. */
export function lignesComparaison(conflit: Conflit): LigneComparaison[] {
  const module = trouverModuleParTable(conflit.table);
  const cles = [...Object.keys(conflit.local), ...Object.keys(conflit.distant)].filter(
    (cle, i, toutes) => toutes.indexOf(cle) === i && !CLES_METADONNEES.includes(cle),
  );
  return cles.map((cle) => {
    const local = texteValeur(conflit.local, cle);
    const distant = texteValeur(conflit.distant, cle);
    const libelle = (module && trouverChamp(module, cle)?.libelle) || cle;
    return { cle, libelle, local, distant, differe: local !== distant };
  });
}

/** Who made the distant version and which side was deleted; empty when nothing is known. */
function origineConflit(conflit: Conflit): string {
  const { provenance, supprime } = conflit;
  const parties = [
    provenance && TEXTES_CONFLIT.auteurDistant(provenance.utilisateur, provenance.appareil),
    supprime === 'local' && TEXTES_CONFLIT.supprimeeLocale,
    supprime === 'distant' && TEXTES_CONFLIT.supprimeeDistante,
  ];
  return parties.filter((p): p is string => typeof p === 'string').join(' · ');
}

/** The facts of the dialog's header for the first pending conflict. */
export function enteteConflit(conflit: Conflit, restants: number) {
  return {
    titre: TEXTES_CONFLIT.titre(restants),
    module: trouverModuleParTable(conflit.table)?.nom ?? conflit.table,
    fiche: conflit.id.slice(0, 12),
    badge: conflit.source === 'wifi' ? TEXTES_CONFLIT.badgeWifi : TEXTES_CONFLIT.badgePaquet,
    colonneLocale:
      conflit.supprime === 'local'
        ? TEXTES_CONFLIT.colonneLocaleSupprimee
        : TEXTES_CONFLIT.colonneLocale(versionFiche(conflit.local) ?? 1),
    colonneDistante:
      conflit.supprime === 'distant'
        ? TEXTES_CONFLIT.colonneDistanteSupprimee
        : TEXTES_CONFLIT.colonneDistante(versionFiche(conflit.distant) ?? 1),
    origine: origineConflit(conflit),
  };
}
