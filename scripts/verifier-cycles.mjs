#!/usr/bin/env node
// Fails when the application's top folders import each other in a cycle (engine → access →
// engine, ...). A top folder is the first folder under application/; a file at the root of
// application/ is its own node. Tests are left out: they may bring several folders together.
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { dirname, join, normalize, relative, sep } from 'node:path';
import { fileURLToPath } from 'node:url';

const IMPORT = /(?:^|[\s;])(?:import|export)\s(?:[^'"]*?\sfrom\s)?['"](\.{1,2}\/[^'"]+)['"]/g;
const DYNAMIQUE = /import\(\s*['"](\.{1,2}\/[^'"]+)['"]\s*\)/g;

function fichiersSource(dossier) {
  const fichiers = [];
  for (const nom of readdirSync(dossier)) {
    if (nom === 'node_modules' || nom === 'public') continue;
    const chemin = join(dossier, nom);
    if (statSync(chemin).isDirectory()) fichiers.push(...fichiersSource(chemin));
    else if (/\.tsx?$/.test(nom) && !/\.test\.tsx?$/.test(nom)) fichiers.push(chemin);
  }
  return fichiers;
}

/** The node of a file: its top folder, or its own name at the root. */
export function noeud(racine, fichier) {
  const parties = relative(racine, fichier).split(sep);
  return parties.length > 1 ? parties[0] : parties[0];
}

/** Edges between top folders, each with one file that makes it: Map<from, Map<to, file>>. */
export function grapheDossiers(racine) {
  const graphe = new Map();
  for (const fichier of fichiersSource(racine)) {
    const texte = readFileSync(fichier, 'utf8');
    const de = noeud(racine, fichier);
    for (const motif of [IMPORT, DYNAMIQUE]) {
      for (const m of texte.matchAll(motif)) {
        const cible = normalize(join(dirname(fichier), m[1]));
        const rel = relative(racine, cible);
        if (rel.startsWith('..')) continue;
        const vers = noeud(racine, cible);
        if (vers === de) continue;
        if (!graphe.has(de)) graphe.set(de, new Map());
        if (!graphe.get(de).has(vers)) graphe.get(de).set(vers, relative(racine, fichier));
      }
    }
  }
  return graphe;
}

/** The strongly connected groups of more than one node (Tarjan): each is a cycle. */
export function trouverCycles(graphe) {
  const index = new Map();
  const bas = new Map();
  const pile = [];
  const surPile = new Set();
  const groupes = [];
  let compteur = 0;
  const visiter = (v) => {
    index.set(v, compteur);
    bas.set(v, compteur);
    compteur += 1;
    pile.push(v);
    surPile.add(v);
    for (const w of graphe.get(v)?.keys() ?? []) {
      if (!index.has(w)) {
        visiter(w);
        bas.set(v, Math.min(bas.get(v), bas.get(w)));
      } else if (surPile.has(w)) bas.set(v, Math.min(bas.get(v), index.get(w)));
    }
    if (bas.get(v) === index.get(v)) {
      const groupe = [];
      let w;
      do {
        w = pile.pop();
        surPile.delete(w);
        groupe.push(w);
      } while (w !== v);
      if (groupe.length > 1) groupes.push(groupe.sort());
    }
  };
  for (const v of graphe.keys()) if (!index.has(v)) visiter(v);
  return groupes;
}

/** One line per cycle, with the imports that close it. */
export function decrireCycles(graphe, cycles) {
  return cycles.map((groupe) => {
    const membres = new Set(groupe);
    const aretes = [];
    for (const de of groupe) {
      for (const [vers, fichier] of graphe.get(de) ?? []) {
        if (membres.has(vers)) aretes.push(`${de} → ${vers} (${fichier})`);
      }
    }
    return `cycle entre ${groupe.join(', ')} : ${aretes.join('; ')}`;
  });
}

if (process.argv[1] && fileURLToPath(import.meta.url) === normalize(process.argv[1])) {
  const racine = process.argv[2] ?? join(dirname(fileURLToPath(import.meta.url)), '..', 'application');
  const graphe = grapheDossiers(racine);
  const lignes = decrireCycles(graphe, trouverCycles(graphe));
  if (lignes.length > 0) {
    for (const ligne of lignes) console.error(ligne);
    process.exit(1);
  }
  console.log('Aucun cycle entre les dossiers de application/.');
}
