// Record engine on a shop-sized table: the displayed list per keystroke, the indicators of
// module 1 on 2 000 records, and the journal verification of 10 000 lines.
// Run: npx vitest bench --run bench/moteur.bench.ts
import { IDBFactory, IDBKeyRange } from 'fake-indexeddb';
import { bench, describe } from 'vitest';
import { avecChampsCalcules } from '../application/engine/champs/valeurs';
import { MODULES } from '../application/engine/definitions/modules';
import type { Fiche } from '../application/engine/definitions/types';
import { calculerListeAffichee, trierFiches, type CriteresListe } from '../application/engine/liste/liste-affichee';
import { valeursIndicateurs } from '../application/engine/liste/indicateurs';
import { ouvrirBase } from '../application/engine/stockage/base';
import {
  HASH_INITIAL,
  sha256Hex,
  texteChainage,
  verifierJournal,
  verifierLignes,
} from '../application/engine/stockage/journal';
import type { LigneJournal } from '../application/engine/stockage/journal-types';

const MODULE = MODULES[0];
const NB_FICHES = 2000;
const NB_LIGNES = 10_000;

/** A small deterministic generator, so that every run measures the same data. */
function generateur(graine: number): () => number {
  let etat = graine;
  return () => {
    etat = (etat * 1664525 + 1013904223) >>> 0;
    return etat / 2 ** 32;
  };
}

function choisir<T>(aleatoire: () => number, liste: readonly T[]): T {
  return liste[Math.floor(aleatoire() * liste.length)];
}

function fichesModule1(): Fiche[] {
  const aleatoire = generateur(42);
  const options = (cle: string) => MODULE.champs.find((c) => c.cle === cle)?.options ?? [];
  const quartiers = ['Djiri', 'Talangaï', 'Poto-Poto', 'Bacongo', 'Moungali', 'Ouenzé', 'Mfilou', 'Makélékélé'];
  return Array.from({ length: NB_FICHES }, (_, i) => {
    const jour = String(1 + Math.floor(aleatoire() * 28)).padStart(2, '0');
    const mois = String(1 + Math.floor(aleatoire() * 12)).padStart(2, '0');
    const valeurs = {
      numero_chantier: `INT-2026-${String(i).padStart(4, '0')}`,
      date_intervention: `${jour}/${mois}/2026`,
      date_fin_prevue: `${jour}/${mois}/2026`,
      nom_client: `Client ${i} (Villa ${choisir(aleatoire, quartiers)})`,
      type_intervention: choisir(aleatoire, options('type_intervention')),
      reseau_materiau: choisir(aleatoire, options('reseau_materiau')),
      quantite: 1 + Math.floor(aleatoire() * 5),
      prix_unitaire: 1000 * Math.floor(aleatoire() * 500),
      montant_verse: 1000 * Math.floor(aleatoire() * 300),
      mode_paiement: choisir(aleatoire, options('mode_paiement')),
      statut: choisir(aleatoire, options('statut')),
      observations: `Réseau évacuation PVC Ø 110 et test étanchéité ${i}.`,
    };
    return {
      ...avecChampsCalcules(MODULE, valeurs),
      id: globalThis.crypto.randomUUID(),
      op_uuid: globalThis.crypto.randomUUID(),
      cree_le: '2026-11-20T08:00:00.000Z',
      modifie_le: '2026-11-20T08:00:00.000Z',
      version_enregistrement: 1,
      est_exemple: false,
      est_formation: false,
    };
  });
}

async function journalChaine(): Promise<LigneJournal[]> {
  const lignes: LigneJournal[] = [];
  let precedent = HASH_INITIAL;
  const depart = Date.parse('2026-01-01T00:00:00.000Z');
  for (let i = 0; i < NB_LIGNES; i++) {
    const ligne = {
      id: globalThis.crypto.randomUUID(),
      hash_precedent: precedent,
      horodatage: new Date(depart + i * 1000).toISOString(),
      utilisateur: 'proprietaire',
      action: 'MODIFICATION',
      cible: `interventions_plomberie:${i}`,
      details: 'version=2',
    };
    precedent = await sha256Hex(texteChainage(ligne));
    lignes.push({ ...ligne, hash_courant: precedent });
  }
  return lignes;
}

const fiches = fichesModule1();
// Typing "chauffe" one letter at a time, then erasing it.
const frappes = [
  'c',
  'ch',
  'cha',
  'chau',
  'chauf',
  'chauff',
  'chauffe',
  'chauff',
  'chauf',
  'chau',
  'cha',
  'ch',
  'c',
  '',
];
let frappe = 0;
const criteres = (triColonne: string, filtreStatut = 'TOUS'): CriteresListe => ({
  recherche: frappes[frappe++ % frappes.length],
  filtreStatut,
  triColonne,
  triSens: 'desc',
});
// Warm the per-record search texts, as the first keystroke after a load does.
calculerListeAffichee(MODULE, fiches, { recherche: 'x', filtreStatut: 'TOUS', triSens: 'desc' });

const lignes = await journalChaine();
const base = await ouvrirBase({ indexedDB: new IDBFactory(), IDBKeyRange });
await base.journal.bulkAdd(lignes);

describe(`liste affichée, ${NB_FICHES} fiches du module 1, par frappe`, () => {
  bench('recherche + tri par date', () => {
    calculerListeAffichee(MODULE, fiches, criteres('date_intervention'));
  });
  bench('recherche + filtre de statut + tri par montant', () => {
    calculerListeAffichee(MODULE, fiches, criteres('montant_total', 'Pose tuyauterie en cours'));
  });
  bench('recherche seule', () => {
    calculerListeAffichee(MODULE, fiches, { ...criteres(''), triColonne: undefined });
  });
  bench('première frappe après chargement (textes de recherche à calculer, copie des fiches comprise)', () => {
    const rechargees = fiches.map((f) => ({ ...f }));
    calculerListeAffichee(MODULE, rechargees, criteres('date_intervention'));
  });
  bench('copie des fiches seule (à déduire de la ligne précédente)', () => {
    fiches.map((f) => ({ ...f }));
  });
});

describe(`tri de ${NB_FICHES} fiches (premier affichage ou clic sur une colonne)`, () => {
  bench('par date', () => {
    trierFiches(MODULE, fiches, 'date_intervention', 'desc');
  });
  bench('par montant', () => {
    trierFiches(MODULE, fiches, 'montant_total', 'asc');
  });
  bench('par texte (collation française)', () => {
    trierFiches(MODULE, fiches, 'nom_client', 'asc');
  });
});

describe(`indicateurs du module 1, ${NB_FICHES} fiches`, () => {
  bench('toutes les cartes', () => {
    valeursIndicateurs(MODULE, fiches);
  });
});

describe(`vérification du journal, ${NB_LIGNES} lignes`, () => {
  bench(
    'chaîne en mémoire',
    async () => {
      const resultat = await verifierLignes(lignes);
      if (!resultat.intact) throw new Error('chaîne rompue');
    },
    { iterations: 5, time: 0 },
  );
  bench(
    'lecture (fake-indexeddb) + chaîne',
    async () => {
      const resultat = await verifierJournal(base);
      if (resultat.total !== NB_LIGNES || !resultat.intact) throw new Error('chaîne rompue');
    },
    { iterations: 3, time: 0 },
  );
});
