// The one engine of every report: keeps the records its declaration filters in, places them
// in rows (month, field value or record), sums the declared columns, and says for each figure
// which list criteria show the records behind it.
import { nombreOuZero } from '../engine/champs/nombres';
import { avecChampsCalcules } from '../engine/champs/valeurs';
import { champStatut, trouverChamp, trouverModuleParId } from '../engine/definitions/modules';
import type { ModuleDefinition, ValeursFiche } from '../engine/definitions/types';
import { estFicheFormation } from '../training/isolement';
import { MESSAGES_RAPPORTS as M } from './messages';
import {
  libelleMois,
  moisDeDate,
  moisDePeriode,
  rangMois,
  rechercheMois,
  recherchePeriode,
  type Mois,
  type Periode,
} from './periode';
import type { DefinitionRapport, FormatValeur, GroupeRapport } from './types';

/** The module list's criteria that show the records behind a figure. */
export interface Ouverture {
  readonly module: string;
  readonly recherche: string;
  /** A status option; absent: every status. */
  readonly filtreStatut?: string;
}

export interface EnteteRapport {
  readonly libelle: string;
  readonly format: FormatValeur;
  /** A running balance: no total. */
  readonly cumul?: boolean;
}

export interface LigneRapport {
  readonly cle: string;
  readonly libelle: string;
  readonly valeurs: readonly number[];
  readonly ouverture: Ouverture;
}

export interface ResultatRapport {
  readonly definition: DefinitionRapport;
  readonly entetes: readonly EnteteRapport[];
  readonly lignes: readonly LigneRapport[];
  /** One per heading; null under a running balance. Absent when the report has no total row. */
  readonly totaux?: readonly (number | null)[];
  readonly ouvertureTotaux: Ouverture;
}

type Lecteur = (fiche: ValeursFiche) => number;

function lecteurs(module: ModuleDefinition, d: DefinitionRapport): Lecteur[] {
  return d.colonnes.map((c) => {
    if (c.valeur) return c.valeur;
    const champ = c.champ ? trouverChamp(module, c.champ) : undefined;
    if (!champ) throw new Error(`rapport ${d.id} : champ inconnu ${c.champ ?? '(aucun)'}`);
    return (f) => nombreOuZero(f[champ.cle]);
  });
}

export function entetesRapport(d: DefinitionRapport): EnteteRapport[] {
  const entetes: EnteteRapport[] = d.colonnes.map((c) => ({ libelle: c.libelle, format: c.format }));
  if (d.compter) entetes.push({ libelle: d.compter, format: 'nombre' });
  if (d.solde) {
    entetes.push({ libelle: 'Solde', format: 'monnaie' }, { libelle: 'Solde cumulé', format: 'monnaie', cumul: true });
  }
  return entetes;
}

function texte(valeur: unknown): string {
  return valeur === undefined || valeur === null ? '' : String(valeur).trim();
}

interface Groupe {
  cle: string;
  libelle: string;
  sommes: number[];
  nombre: number;
  ouverture: Ouverture;
}

function nouveauGroupe(cle: string, libelle: string, nbColonnes: number, ouverture: Ouverture): Groupe {
  return { cle, libelle, sommes: new Array<number>(nbColonnes).fill(0), nombre: 0, ouverture };
}

/** The report over one module's records (training records never count) for the period. */
export function calculerRapport(
  d: DefinitionRapport,
  fiches: readonly ValeursFiche[],
  periode: Periode,
  maintenant: Date,
): ResultatRapport {
  const module = trouverModuleParId(d.module);
  if (!module) throw new Error(`rapport ${d.id} : module inconnu ${d.module}`);
  if (d.groupe.par === 'mois' && !d.champDate) throw new Error(`rapport ${d.id} : mois sans champ date`);
  const lire = lecteurs(module, d);
  const statut = champStatut(module)?.cle;
  const mois = d.champDate ? moisDePeriode(periode, maintenant) : [];
  const premier = mois.length > 0 ? rangMois(mois[0]) : 0;
  const dernier = mois.length > 0 ? rangMois(mois[mois.length - 1]) : 0;
  const groupes = new Map<string, Groupe>();
  const ouvrir = (recherche: string, filtreStatut?: string): Ouverture =>
    filtreStatut === undefined ? { module: d.module, recherche } : { module: d.module, recherche, filtreStatut };

  if (d.groupe.par === 'mois') {
    for (const m of mois) {
      const cle = rechercheMois(m);
      groupes.set(cle, nouveauGroupe(cle, libelleMois(m), lire.length, ouvrir(cle)));
    }
  } else if (d.groupe.par === 'champ' && d.tousLesChoix) {
    const champGroupe = d.groupe.champ;
    for (const choix of trouverChamp(module, champGroupe)?.options ?? []) {
      const ouverture = champGroupe === statut ? ouvrir('', choix) : ouvrir(choix);
      groupes.set(choix, nouveauGroupe(choix, choix, lire.length, ouverture));
    }
  }

  // The row a record falls in: its month (all of them exist already), its field's value, or itself.
  const rangee = (groupe: GroupeRapport, fiche: ValeursFiche, position: number, m: Mois | null) => {
    if (groupe.par === 'mois') {
      const cle = m ? rechercheMois(m) : '';
      return { cle, libelle: cle, ouverture: ouvrir(cle) };
    }
    const libelle = texte(fiche[groupe.champ]);
    if (groupe.par === 'fiche') return { cle: `${position}`, libelle, ouverture: ouvrir(libelle) };
    return { cle: libelle, libelle, ouverture: groupe.champ === statut ? ouvrir('', libelle) : ouvrir(libelle) };
  };

  // Net of the records dated before the period: where the running balance starts.
  let report = 0;
  const calcules = module.champs.some((c) => c.type === 'calcule');
  for (const [position, stockee] of fiches.entries()) {
    if (estFicheFormation(stockee)) continue;
    // Computed fields are computed again: a stored copy may predate a change of its operands.
    const fiche = calcules ? avecChampsCalcules(module, stockee) : stockee;
    if (d.filtre && !d.filtre(fiche)) continue;
    let moisFiche: Mois | null = null;
    if (d.champDate) {
      moisFiche = moisDeDate(fiche[d.champDate]);
      if (moisFiche === null) continue;
      const rang = rangMois(moisFiche);
      if (rang < premier && d.solde) report += lire[d.solde.entree](fiche) - lire[d.solde.sortie](fiche);
      if (rang < premier || rang > dernier) continue;
    }
    const { cle, libelle, ouverture } = rangee(d.groupe, fiche, position, moisFiche);
    let groupe = groupes.get(cle);
    if (!groupe) {
      groupe = nouveauGroupe(cle, libelle, lire.length, ouverture);
      groupes.set(cle, groupe);
    }
    groupe.nombre += 1;
    for (let c = 0; c < lire.length; c += 1) groupe.sommes[c] += lire[c](fiche);
  }

  const rangees = [...groupes.values()];
  if (d.ordre === 'decroissant') rangees.sort((a, b) => (b.sommes[0] ?? 0) - (a.sommes[0] ?? 0));
  let cumul = report;
  const lignes: LigneRapport[] = rangees.map((g) => {
    const valeurs = [...g.sommes];
    if (d.compter) valeurs.push(g.nombre);
    if (d.solde) {
      const net = g.sommes[d.solde.entree] - g.sommes[d.solde.sortie];
      cumul += net;
      valeurs.push(net, cumul);
    }
    return { cle: g.cle, libelle: g.libelle, valeurs, ouverture: g.ouverture };
  });

  const entetes = entetesRapport(d);
  const totaux = d.totaux
    ? entetes.map((e, c) => (e.cumul ? null : lignes.reduce((s, l) => s + l.valeurs[c], 0)))
    : undefined;
  const ouvertureTotaux = ouvrir(d.champDate ? recherchePeriode(periode, maintenant) : '');
  return { definition: d, entetes, lignes, ...(totaux ? { totaux } : {}), ouvertureTotaux };
}

/** The label of an empty group value. */
export function libelleLigne(ligne: LigneRapport): string {
  return ligne.libelle === '' ? M.sansNom : ligne.libelle;
}
