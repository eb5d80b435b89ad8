import type { Fiche, ModuleDefinition } from '../definitions/types';
import { fichesPourIndicateurs, valeurIndicateur } from './indicateurs';

export function CartesIndicateurs({
  module,
  affichees,
  devise,
}: {
  module: ModuleDefinition;
  affichees: readonly Fiche[];
  devise: string;
}) {
  const fiches = fichesPourIndicateurs(affichees);
  return (
    <section className="korvex-indicateurs" aria-label="Indicateurs">
      {module.indicateurs.map((indicateur) => (
        <article key={indicateur.libelle} className="korvex-carte-indicateur" aria-label={indicateur.libelle}>
          <p className="korvex-carte-libelle">{indicateur.libelle}</p>
          <p className="korvex-carte-valeur">{valeurIndicateur(indicateur, fiches, devise)}</p>
        </article>
      ))}
    </section>
  );
}
