// A button that refuses a second press while its action runs, and says so to assistive technology.
import type { ButtonHTMLAttributes } from 'react';

export interface ProprietesBoutonOccupe extends ButtonHTMLAttributes<HTMLButtonElement> {
  /** The action runs: the button is disabled and marked busy. */
  readonly occupe: boolean;
  readonly 'data-testid'?: string;
}

export function BoutonOccupe({ occupe, disabled, type = 'button', children, ...autres }: ProprietesBoutonOccupe) {
  return (
    <button {...autres} type={type} disabled={occupe || disabled} aria-busy={occupe}>
      {children}
    </button>
  );
}
