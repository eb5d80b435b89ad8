// The adaptive grid of the record form: rows of fields and the width of each in percent.
import { apparierMobile, type ColonneMobile } from '../champs/libelles';
import type { FieldDefinition } from '../definitions/types';
import { profilChamp, type ProfilLargeur } from './profils';

export interface PlacementChamp {
  readonly cle: string;
  readonly profil: ProfilLargeur;
  readonly poids: number;
  /** Row number from 1; 0 is kept for a field without a computed layout. */
  readonly ligne: number;
  readonly pourcentage: number;
  /** Phone pairing: "half" or "full". */
  readonly colonneMobile: ColonneMobile;
}

/** Fields without a computed layout; the quick-create dialog uses 50 %. */
export const PLACEMENT_DEFAUT = { profil: 'modere', pourcentage: 25, ligne: 0 } as const;
export const POURCENTAGE_DEFAUT_CREATION_RAPIDE = 50;

interface Element {
  readonly index: number;
  readonly poids: number;
}

const totalPoids = (ligne: readonly Element[]) => ligne.reduce((s, e) => s + e.poids, 0);

/** Rows: a full-width field stands alone; a row holds at most 4 fields and a weight of 100. */
function construireLignes(poids: readonly number[]): Element[][] {
  const lignes: Element[][] = [];
  let courante: Element[] = [];
  poids.forEach((p, index) => {
    if (p === 100) {
      if (courante.length > 0) lignes.push(courante);
      lignes.push([{ index, poids: p }]);
      courante = [];
      return;
    }
    if (courante.length > 0 && (totalPoids(courante) + p > 100 || courante.length >= 4)) {
      lignes.push(courante);
      courante = [];
    }
    courante.push({ index, poids: p });
  });
  if (courante.length > 0) lignes.push(courante);
  return lignes;
}

/** A lone small field moves up into the row above, or takes that row's last field as partner. */
function equilibrer(lignes: Element[][]): Element[][] {
  const resultat = lignes.map((l) => [...l]);
  for (let i = 1; i < resultat.length; i++) {
    const ligne = resultat[i];
    const precedente = resultat[i - 1];
    if (ligne.length !== 1 || ligne[0].poids > 30 || precedente[0].poids >= 100) continue;
    if (precedente.length < 4 && totalPoids(precedente) + ligne[0].poids <= 115) {
      precedente.push(ligne[0]);
      resultat.splice(i, 1);
      i--;
    } else if (precedente.length >= 2) {
      ligne.unshift(precedente.pop() as Element);
    }
  }
  return resultat;
}

/** Percentages of one row, adding up to 100 where the rules allow it. */
export function pourcentagesLigne(poids: readonly number[]): number[] {
  if (poids.length === 1) return [100];
  const total = poids.reduce((s, p) => s + p, 0);
  if (total === 100) return [...poids];
  const parts = poids.map((p) => (p * 100) / total);
  const pourcents = parts.map((part) => Math.max(10, Math.floor(part)));
  let somme = pourcents.reduce((s, p) => s + p, 0);
  if (somme < 100) {
    const ordre = poids
      .map((p, i) => ({ i, reste: parts[i] - Math.floor(parts[i]), p }))
      .sort((a, b) => b.reste - a.reste || b.p - a.p || a.i - b.i);
    for (let k = 0; somme < 100; k = (k + 1) % ordre.length) {
      pourcents[ordre[k].i] += 1;
      somme += 1;
    }
  }
  for (let passe = 0; passe < 4 && somme > 100; passe++) {
    const ordre = pourcents.map((p, i) => ({ p, i })).sort((a, b) => b.p - a.p || a.i - b.i);
    for (const { i } of ordre) {
      if (somme <= 100) break;
      if (pourcents[i] > 10) {
        pourcents[i] -= 1;
        somme -= 1;
      }
    }
  }
  return pourcents;
}

/** The placement of every visible field, in field order. */
export function miseEnPageFormulaire(champs: readonly FieldDefinition[], devise = 'FCFA'): PlacementChamp[] {
  const profils = champs.map(profilChamp);
  const lignes = equilibrer(construireLignes(profils.map((p) => p.poids)));
  const mobile = apparierMobile(champs, devise);
  const placements: PlacementChamp[] = [];
  lignes.forEach((ligne, numero) => {
    const pourcents = pourcentagesLigne(ligne.map((e) => e.poids));
    ligne.forEach((e, k) => {
      placements[e.index] = {
        cle: champs[e.index].cle,
        ...profils[e.index],
        ligne: numero + 1,
        pourcentage: pourcents[k],
        colonneMobile: mobile[e.index],
      };
    });
  });
  return placements;
}
