import { useMemo } from 'react';
import type { Fiche, ModuleDefinition } from '../definitions/types';
import { afficherIndicateur, valeursIndicateurs } from '../liste';

export function CartesIndicateurs({
  module,
  affichees,
  devise,
}: {
  module: ModuleDefinition;
  affichees: readonly Fiche[];
  devise: string;
}) {
  const valeurs = useMemo(() => valeursIndicateurs(module, affichees), [module, affichees]);
  return (
    <section className="korvex-indicateurs" aria-label="Indicateurs">
      {module.indicateurs.map((indicateur, i) => (
        <article key={indicateur.libelle} className="korvex-carte-indicateur" aria-label={indicateur.libelle}>
          <p className="korvex-carte-libelle">{indicateur.libelle}</p>
          <p className="korvex-carte-valeur">{afficherIndicateur(indicateur, valeurs[i], devise)}</p>
        </article>
      ))}
    </section>
  );
}
