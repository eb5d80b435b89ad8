// The bar above views that have one: back, the view's title, and home.
import { Icone } from '../interface/Icone';

export function BarreContextuelle({
  titre,
  boutonAccueil,
  surRetour,
  surAccueil,
}: {
  titre: string;
  boutonAccueil: boolean;
  surRetour(): void;
  surAccueil(): void;
}) {
  return (
    <div className="korvex-barre-vue" data-testid="barre-contextuelle-ecran">
      <button type="button" className="korvex-bouton discret" data-testid="btn-retour-contextuel" onClick={surRetour}>
        <Icone nom="chevron-gauche" />
        Retour
      </button>
      <h2>{titre}</h2>
      {boutonAccueil && (
        <button
          type="button"
          className="korvex-bouton discret"
          data-testid="btn-accueil-contextuel"
          onClick={surAccueil}
        >
          <Icone nom="accueil" />
          Accueil
        </button>
      )}
    </div>
  );
}
