// The screen's state: the tables read once per opening (again when the snapshot changes), the
// period chosen, and every report computed from them.
import { useEffect, useMemo, useState } from 'react';
import type { Resultat } from '../resultat';
import { RAPPORTS } from './definitions';
import { ecouterChangements } from '../engine/stockage';
import { chargerTables, fichesDuRapport, type Tables } from './donnees';
import { calculerRapport, type ResultatRapport } from './moteur';
import { anneesProposees, moisDeDate, type Periode } from './periode';

function anneesDatees(tables: Tables): number[] {
  const annees = new Set<number>();
  for (const d of RAPPORTS) {
    if (!d.champDate) continue;
    for (const f of fichesDuRapport(d, tables)) {
      const m = moisDeDate(f[d.champDate]);
      if (m) annees.add(m.annee);
    }
  }
  return [...annees];
}

export function useRapports(externes: Tables | undefined, maintenant: Date) {
  // Null while the first read runs.
  const [lecture, setLecture] = useState<Resultat<Tables> | null>(null);
  const [periode, setPeriode] = useState<Periode>({ genre: 'douzeMois' });

  // Raised when the store says another device's change was written: the figures follow it.
  const [generation, setGeneration] = useState(0);
  useEffect(() => {
    if (externes !== undefined) return undefined;
    return ecouterChangements(() => setGeneration((g) => g + 1));
  }, [externes]);

  useEffect(() => {
    let actif = true;
    void chargerTables(externes).then((r) => {
      if (actif) setLecture(r);
    });
    return () => {
      actif = false;
    };
  }, [externes, generation]);

  const tables = lecture?.ok ? lecture.valeur : null;
  const resultats = useMemo<ResultatRapport[]>(
    () => (tables ? RAPPORTS.map((d) => calculerRapport(d, fichesDuRapport(d, tables), periode, maintenant)) : []),
    [tables, periode, maintenant],
  );
  const annees = useMemo(() => anneesProposees(tables ? anneesDatees(tables) : [], maintenant), [tables, maintenant]);
  return {
    chargement: lecture === null,
    erreur: lecture !== null && !lecture.ok ? lecture.message : '',
    tables,
    resultats,
    periode,
    setPeriode,
    annees,
  };
}
