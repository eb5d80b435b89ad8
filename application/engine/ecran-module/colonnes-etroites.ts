// The three columns a phone can show, picked from the module's list columns: the record's
// name first, an amount when there is one, the status badge last.
import { nombreOuZero, formatMonnaie } from '../champs/nombres';
import { enteteCourt } from '../champs/libelles';
import { estMontantColonneEtroite } from '../champs/montants';
import type { Fiche, FieldDefinition, ModuleDefinition } from '../definitions/types';
import { typeChamp } from '../definitions';

export type Alignement = 'gauche' | 'centre' | 'droite';

export interface ColonneEtroite {
  cle: string;
  champ: FieldDefinition | undefined;
  entete: string;
  alignement: Alignement;
  estMontant: boolean;
}

function candidats(module: ModuleDefinition): string[] {
  return module.colonnes.length > 0 ? [...module.colonnes] : module.champs.slice(0, 3).map((c) => c.cle);
}

export function alignementEtroit(champ: FieldDefinition | undefined): Alignement {
  if (!champ) return 'gauche';
  const type = typeChamp(champ);
  if (estMontantColonneEtroite(champ) || type === 'entier' || type === 'decimal') return 'droite';
  if (type === 'statut' || type === 'date') return 'centre';
  return 'gauche';
}

export function colonnesEtroites(module: ModuleDefinition): ColonneEtroite[] {
  const liste = candidats(module);
  const champDe = (cle: string) => module.champs.find((c) => c.cle === cle);
  const statut = liste.find((cle) => champDe(cle) && typeChamp(champDe(cle)!) === 'statut');
  const montant = liste.slice(1).find((cle) => {
    const champ = champDe(cle);
    return champ !== undefined && estMontantColonneEtroite(champ);
  });
  const cible = statut !== undefined ? 2 : 3;
  const prises: string[] = liste.length > 0 ? [liste[0]] : [];
  for (const cle of liste.slice(1)) {
    if (prises.length >= cible) break;
    if (cle === statut || cle === montant) continue;
    prises.push(cle);
  }
  if (montant !== undefined) {
    if (prises.length < cible) prises.push(montant);
    else if (!prises.includes(montant)) {
      if (prises.length < 2) prises.push(montant);
      else prises[prises.length - 1] = montant;
    }
  }
  if (statut !== undefined && !prises.includes(statut) && prises.length < 3) prises.push(statut);
  return prises.map((cle) => {
    const champ = champDe(cle);
    return {
      cle,
      champ,
      entete: enteteCourt(champ?.libelle ?? cle),
      alignement: alignementEtroit(champ),
      estMontant: champ !== undefined && estMontantColonneEtroite(champ),
    };
  });
}

/** The sum of one amount column over the displayed records, rounded to cents, in money format. */
export function totalColonne(fiches: readonly Fiche[], cle: string, devise: string): string {
  let total = 0;
  for (const fiche of fiches) total += nombreOuZero(fiche[cle]);
  return formatMonnaie(Math.round(total * 100) / 100, devise);
}
